// On-demand timing of the stake formatter over a ladder's worth of values.
import { createLocationService } from '../src/palette';

const service = createLocationService({ currencyCode: 'GBP', localeCode: 'en-GB' });
const values = Array.from({ length: 1600 }, (_, i) => (i % 3 === 0 ? i * 37.5 : i * 0.73));
const rounds = 200;

for (let i = 0; i < 20; i += 1) values.forEach((v) => service.formatBetStake(v));
const start = performance.now();
for (let r = 0; r < rounds; r += 1) values.forEach((v) => service.formatBetStake(v));
const perPass = (performance.now() - start) / rounds;
console.log(`formatBetStake over ${values.length} values: ${perPass.toFixed(3)} ms per pass`);
