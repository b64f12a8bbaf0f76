import type { Resources } from './types';

const resources: Resources = {};

export default resources;
