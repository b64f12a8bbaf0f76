import type { Resources } from '../types';

const loadingMessages: Resources = {
  loadingMessages: [
    'Warming up the ladders...',
    'Counting the ticks...',
    'Polishing the odds...',
    'Feeding the market worker...',
    'Asking the exchange nicely...',
    'Lining up the runners...',
    'Checking the going...',
    'Sharpening the pencils...',
    'Stretching the hamstrings...',
    'Brewing a fresh pot of prices...',
    'Tuning the stream...',
    'Dusting off the form book...',
    'Loading the starting gates...',
    'Squaring the books...',
    'Measuring the weight of money...',
    'Waking up the bookmaker...',
    'Calibrating the stopwatch...',
    'Rounding up the favourites...',
    'Taking a peek at the paddock...',
    'Counting the pennies twice...',
    'Oiling the cash-out lever...',
    'Shuffling the order book...',
    'Queueing politely for a price...',
    'Checking the photo finish...',
    'Almost there, hold your nerve...',
  ],
};

export default loadingMessages;
