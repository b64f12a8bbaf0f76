// The exchange's event types in its own id order; names are translation keys.
const EVENT_TYPES: readonly (readonly [number, string])[] = [
  [1, 'Soccer'], [2, 'Tennis'], [3, 'Golf'], [4, 'Cricket'], [5, 'RugbyUnion'], [6, 'Boxing'], [7, 'HorseRacing'],
  [8, 'MotorSport'], [9, 'SoccerEuro2000'], [10, 'SpecialBets'], [11, 'Cycling'], [12, 'Rowing'],
  [1477, 'RugbyLeague'], [3503, 'Darts'], [3988, 'Athletics'], [4339, 'GreyhoundRacing'], [6231, 'FinancialBets'],
  [6422, 'Snooker'], [6423, 'AmericanFootball'], [7228, 'OlympicsSydney2000'], [7511, 'Baseball'],
  [7522, 'Basketball'], [7523, 'Hockey'], [7524, 'IceHockey'], [7525, 'SumoWrestling'], [61420, 'AustralianRules'],
  [66598, 'GaelicFootball'], [66599, 'Hurling'], [72382, 'Pool'], [104049, 'TestOnly'], [136332, 'Chess'],
  [141540, 'WinterOlympics2022'], [189929, 'PokerRoom'], [256284, 'Trotting'], [300000, 'CommonwealthGames'],
  [315220, 'Poker'], [451485, 'WinterSports'], [468328, 'Handball'], [606611, 'Netball'], [620576, 'Swimming'],
  [627555, 'Badminton'], [678378, 'InternationalRules'], [982477, 'Bridge'], [998916, 'Yachting'],
  [998917, 'Volleyball'], [998918, 'Bowls'], [998919, 'Bandy'], [998920, 'Floorball'], [1444073, 'ExchangePoker'],
  [1444076, 'ExchangeBlackjack'], [1444085, 'ExchangeBaccarat'], [1444092, 'ExchangeHiLo'],
  [1444099, 'ExchangeOmahaHi'], [1444115, 'ExchangeCardRacing'], [1444120, 'Casino'], [1444130, 'ExchangeRoulette'],
  [1444150, 'ExchangeBullseyeRoulette'], [1564529, 'SoccerEuro2004'], [1896798, 'Olympics2004'],
  [1938544, 'Backgammon'], [2030972, 'GAASports'], [2152880, 'GaelicGames'], [2264869, 'InternalMarkets'],
  [2378961, 'Politics'], [2593174, 'TableTennis'], [2791893, 'YahooRacing'], [2872194, 'BeachVolleyball'],
  [2872196, 'Canoeing'], [2901849, 'WaterPolo'], [2977000, 'Polo'], [3088925, 'Fishing'], [3130721, 'RollerHockey'],
  [3145419, 'CrossSportAccumulators'], [4609466, 'Squash'], [4726642, 'Surfing'], [4968929, 'CombatSports'],
  [5402258, 'ExchangeGames'], [5412697, 'Pelota'], [5545196, 'FeaturedMarkets'], [5545197, 'FeaturedMarkets'],
  [10271443, 'ExchangeCasino'], [10390264, 'TenPinBowling'], [15242720, 'Tradefair'], [15826206, 'Futsal'],
  [15826207, 'Fussball'], [16224213, 'TradefairTest'], [16872235, 'HarnessRacing'], [18051261, 'Olympics2008'],
  [18643353, 'Equestrian'], [26397698, 'HorseRacingVirtual'], [26420387, 'MixedMartialArts'],
  [26686903, 'Olympics2012'], [26886906, 'Paralympics2012'], [27065662, 'Triathlon'],
  [27105927, 'WinterOlympics2018'], [27350698, 'tenniw'], [27388198, 'CurrentAffairs'], [27438978, 'VirtualSports'],
  [27454571, 'ESports'], [27456382, 'Baku2015'], [27485048, 'Wrestling'], [27589895, 'Olympics2016'],
  [27596832, 'NewCustomerOffer'], [27610222, 'UFC'], [27610230, 'GAAFootball'], [27610231, 'GAAHurling'],
  [27829360, 'MMAUFC'], [27979451, 'Kabbadi'], [27979456, 'Kabaddi'], [28347302, 'Gymnastics'],
  [28347303, 'TVSpecials'], [28347304, 'Music'], [28347305, 'NoveltyBets'], [28361978, 'LotterySpecials'],
  [28361979, 'BeachSoccer'], [28361980, 'Hollywood'], [28361982, 'Weightlifting'], [28361983, 'Weather'],
  [28361984, 'SkiJumping'], [28361985, 'NordicCombined'], [28361987, 'AlpineSkiing'], [28361988, 'CrossCountry'],
  [28361989, 'Biathlon'], [28361990, 'FreestyleSkiing'], [28361992, 'SpeedSkating'], [28373540, 'SportsNovelties'],
];

export const sportsList = Object.freeze(EVENT_TYPES.map(([id, name]) => Object.freeze({ id, name: `sports.${name}` })));

export const DEFAULT_FAVOURITE_SPORT_IDS = Object.freeze([1, 2, 7]);
