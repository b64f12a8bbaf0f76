import { mount } from '../mount';
import { Radar } from './Radar';

mount(<Radar />);
