import type { Resources } from './types';

const words = (text: string): readonly string[] => text.trim().split(/\s+/);

/** Every key of the English table, per top-level group, relative to the group (dotted for nested groups). */
export const expectedKeys: Readonly<Record<string, readonly string[]>> = {
  promoPopup: words('badge navbarBadge seePromotions title body cta dontShowThisMonth close'),
  matrix: words(`
    conf.tight conf.wide conf.offModel conf.none flipServe preLive showBoth showOnly centreLadder
    gridToggle cellTiebreak cellSetDecided cellImpossible helpLabel notReady.score notReady.prices
    notReady.pricesHint notReady.notStarted notReady.notStartedHint notReady.finished
    notReady.finishedHint formatHelp
  `),
  errorScreen: words(`
    title subtitle noteLabel notePlaceholder showDetails hideDetails reportOnDiscord reportHelp
    reportedHint copyReport copied reload tryAgain
  `),
  chunkError: words('body retry'),
  eula: words('title whyFirstRun whyUpdated scrollHint readHint decline accept'),
  login: words(`
    chooseExchange betfairError.INVALID_USERNAME_OR_PASSWORD betfairError.SUSPENDED
    betfairError.KYC_SUSPEND betfairError.TEMPORARY_BAN_TOO_MANY_REQUESTS betfairError.LOGIN_FAILED
    betfairError.EMPTY_SESSION_TOKEN betfairError.LOGIN_WINDOW_ALREADY_OPEN
    betfairError.WINDOW_OPEN_TIMEOUT betfairError.LOGIN_WINDOW_FAILED betfairError.LOGIN_TIMED_OUT
    betfairError.LISTENER_FAILED betfairError.LOGIN_RESTRICTED betfairError.UNKNOWN betfairSignIn
    betfairSignInWaiting betfairSignInCancel betfairSignInHint orSignInWithKelvarin
    orSignInWithKelvarinAfterError signInWithKelvarinGoToFields signInWithKelvarinShowFields
    betfairSignInRetry betfairWindowHidden betfairCloseWindow betfairSignInCancelled betfairFinishing
    offlineNotice loginButton showPassword hidePassword rememberMe forgotPassword clickHere
    exchangeRegister usernamePlaceholder passwordPlaceholder auth2faPlaceholder createAccount
    fromVersion toVersion version migrationTitle migrationText geoLocationErrorTitle
    geoLocationErrorText italyClosedTitle italyClosedText italyClosedMoreInfo italyClosedDownload
    italyClosedDiscord migrationButton accountPendingPasswordChangeTitle
    accountPendingPasswordChangeText accountPendingPasswordChangeButton seeWhatsNew telegramReleases
    discordCommunity registerAtBetfair
  `),
  onboarding: words(`
    setup.kicker setup.stepOf setup.seconds setup.preparing setup.ready setup.back setup.skip
    setup.skipSetup setup.continue setup.footnote setup.preview setup.previewHint theme.eyebrow
    theme.title theme.subtitle trading.eyebrow trading.title trading.subtitle trading.defaultBadge
    trading.advancedBadge trading.joinTitle trading.joinBody trading.takeTitle trading.takeBody
    trading.note columns.eyebrow columns.title columns.subtitle columns.historyHint colours.eyebrow
    colours.title colours.subtitle colours.presetTitle colours.presetBody colours.customTitle
    colours.customBody stakes.eyebrow stakes.title stakes.subtitle stakes.firstIsDefault stakes.limit
    done.body done.recap done.change done.readyTitle done.readyBody done.start tour.stepOf tour.skip
    tour.next tour.done tour.settings.eyebrow tour.settings.title tour.settings.body
    tour.account.eyebrow tour.account.title tour.account.body tour.ladder.eyebrow tour.ladder.title
    tour.ladder.body
  `),
  entry: words('bettorInfo tic privacy version'),
  main: words(`
    nextEvents liveEvents favouriteMarkets runningBets noEvents noActiveBets currentActiveBets
    noMatchingEvents
  `),
  titleBar: words('minimize maximize restore collapseHeight restoreHeight infoBar triggersBar'),
  analytics: words(`
    presetToday presetThisWeek presetThisMonth presetLast7Days presetLast30Days presetLast3Months
    profitOnPeriod roi userHero accountExtract priceEvolution displayBalance summary filters
    filterBySport allSports filterByStrategy strategyPlaceholder syncing totalBets syncNow loading
    dateRange allDates clearDates selectFrom selectTo bets recordLimitWarning view overview myBets
    dateFrom dateTo sportsPnL noSportsData bet numberOfBets hitRate sports markets competitions teams
  `),
  market: words(`
    shortStatus.live shortStatus.open shortStatus.suspended shortStatus.closed status.live status.open
    status.suspended status.closed settlement.won settlement.lost settlement.removed settlement.winner
    settlement.realizedPnl settlement.roi settlement.matched settlement.bets settlement.avgOdds
    settlement.impliedProb settlement.noBets settlement.marketTotal settlement.marketRoi
    settlement.settling settlement.marketResult settlement.yourBets settlement.yourResult
    settlement.youWon settlement.youLost settlement.youBreakEven betTypes.profit betTypes.liability
    betTypes.stake betTypes.exposure orderByOptions.favourite orderByOptions.number level cashout
    freebet totalMatched statsCenter marketDelay liveScore trade marketBalance lineStepTotals
    lineStepHandicap betStakeValues chartTimeframeValues betType runnerOrderBy orderBy loadingMarketData
    settings.marketDetails settings.betSettingsText settings.automations settings.confirmBetModal
    settings.includeExchangeCommission settings.shortenNumbers settings.switchLaddersHorizontally
    settings.centerLadder settings.marketHelper settings.openCharts settings.watchLiveVideo
    settings.placeBetOnRightClick settings.undockAllLadders settings.tradingSharkMode
    settings.justHighlight3BestPrices settings.oldLadderNoBorder settings.boldLadderCells
    settings.womMode settings.persistenceType settings.tickOffset settings.stopLoss settings.fillKill
    persistenceTypes.lapse persistenceTypes.lapseShort persistenceTypes.persist
    persistenceTypes.persistShort persistenceTypes.marketOnClose persistenceTypes.marketOnCloseShort
    betStakePlans.stakeShort betStakePlans.liabilityShort betStakePlans.profitShort
    betStakePlans.exposureShort noMarkets eventIsNotLive noLiveVideoAvailable hedgingMode
    dutchingTraficLight
  `),
  runner: words(`
    status.HIDDEN status.ACTIVE status.WINNER status.LOSER status.PLACED status.REMOVED alwaysOnTop
    addRunner sortInWindow toggleVerticalRunner toggleChart toggleBetPanel dragToResizeBets
    dragToResizeChart undockRunner removeRunner
  `),
  charts: words('help.ma help.spread help.macd help.bollinger opened openedTitle openedMarker'),
  rail: words(`
    addStake addTimeframe clickToEdit clickToEditMinutes editStake editTimeframe removeStake
    removeTimeframe doubleClickToEditStake
  `),
  bet: words(`
    persistenceTypes.lapse persistenceTypes.lapseExplanation persistenceTypes.persist
    persistenceTypes.persistExplanation persistenceTypes.marketOnClose
    persistenceTypes.marketOnCloseExplanation
  `),
  account: words('user balance exposure exposureShort available supportLink'),
  settings: words(`
    settings customiseSubtitle newLadderLabel soundsMasterSubtitle eventSoundsSection
    eventSoundsSubtitle hotkeysMasterSubtitle cancelOrdersSection ladderControlsSection tradingSection
    stakeTypeSection marketOrderingSection stakeSelectionSection stakeSelectionSubtitle
    accountSettingsSubtitle defaultsSection defaultsSubtitle everyMarketSection everyMarketSubtitle
    betStakeValuesSubtitle chartTimeframeSubtitle advancedSubtitle previousTab nextTab colourSection
    colourSectionSubtitle marketToolsSection marketToolsSubtitle ladderViewSection
    accountSettingsSection blockMarketErrors orderValuesSection tennisMatrix ladderViewportTile
    ladderViewportTileHint marketPresetsSection marketPresetsTab.title marketPresetsTab.subtitle
    marketPresetsTab.favouriteSportFirst marketPresetsTab.noFavouriteMarketsYet
    marketPresetsTab.loadingSportMarkets marketPresetsTab.noneForSport
    marketPresetsTab.couldNotVerifySportMarkets marketPresetsTab.favouriteMarketHint
    marketPresetsTab.chooseRunnersHint marketPresetsTab.loading marketPresetsTab.noPresetBadge
    marketPresetsTab.runnerCount_one marketPresetsTab.runnerCount_other marketPresetsTab.presetWinsHint
    marketPresetsTab.noPresetYet marketPresetsTab.availableHidden marketPresetsTab.availableRunners
    marketPresetsTab.favouriteOrderHint marketPresetsTab.signInToLoad marketPresetsTab.noUpcomingMarket
    marketPresetsTab.couldNotLoadRunners marketPresetsTab.noRunnersYet marketPresetsTab.clearPreset
    marketPresetsTab.runnerFallback advancedSettingsSection newWindow mainWindow tabs.global.title
    tabs.global.description tabs.market.title tabs.market.description tabs.appearance.title
    tabs.appearance.description tabs.presets.title tabs.presets.description tabs.ladder.title
    tabs.ladder.description tabs.toggles.title tabs.toggles.description tabs.sound.title
    tabs.shortcuts.title tabs.ladderColumns.title tabs.api.title uiRefreshRate languageText
    defaultMarketViewLabel oddsDisplayType cancelUnmatchedOnTrade showLiveScores hideBalance
    enableAutoScroll undockMode betCommission colourMode sortInWindowOnOpen saveVerticalSizeOnOpen
    alwaysOnTopOnOpen warnOnCloseWithPosition confirmBetModal includeExchangeCommission shortenNumbers
    hotMarket ladderRowHeight ladderRowWidth matrixPanelWidth ladderBetPanelHeight ladderChartHeight
    ladderScrollRowsOn ladderScrollRows ladderBuilderDoorSubtitle openLadderBuilder appearanceSection
    appearanceSubtitle colorMatchedFlash colorCountdown colorUnmatchedOrder customColoursSubtitle
    colorCustomBack colorCustomLay resetColor dynamicLadderWidth ladderColumnSize showHistory
    hideHistory moveColumnLeft moveRunnerUp moveRunnerDown removeFromPreset moveColumnRight globalStake
    globalPersistenceType globalBetStakeMode globalCashout globalChartMode globalChartTime
    globalChartOpen useLegacyGraphs tickValueAsDefault selectBetStakeLadder maxLaddersOpen
    defaultStakeType defaultPersistenceType placeBetOnClick clickUp clickDown betPlacementClicks
    flashMatchedValues placeBetOnMarketSuspended showValuesOnHedgeColumnInLadder netDefaultOn
    hideDefaultStakesOnLadder showQueuePosition showPing updateDynamicStakeOnStakeSelection
    stakeHotkeysActive selectDynamicStakeField invertedValuesInLadder pnlDontCloseBestOdd
    invertedColorsInLadder modernLadderColors horizontalReverseBackAndLay showBetPanelOnLadder bspGridOn
    soundActive soundNotFound previewSound customSounds.title customSounds.limits customSounds.add
    customSounds.addInline customSounds.groupBuiltIn customSounds.groupCustom customSounds.empty
    customSounds.usedBy customSounds.usedByOne customSounds.unused customSounds.remove
    customSounds.removeHintUsed customSounds.removeHintUsedOne customSounds.removed
    customSounds.removedUsed customSounds.removedUsedOne customSounds.checking customSounds.missingShort
    customSounds.errorType customSounds.errorSize customSounds.errorDuration customSounds.errorDecode
    customSounds.errorLimit customSounds.errorEmpty customSounds.errorStorage
    customSounds.errorUnavailable customSounds.errorRemove onMarketSuspended onBetPlaced onBetMatched
    onBetPartiallyMatched onBetCancelled onBeforeMarketLive onMarketLive onMarketClosed shortcutsActive
    enterShortcutKey clickToChange cancelBackUnmatchedBets cancelLayUnmatchedBets cancelAllPendingBets
    centerAllLadders callTrade callTradeWarning orderMarketByFavourite orderMarketByNumber
    changeStakeMode changeStakeValue changePersistenceType changeToStake changeToProfit
    changeToLiability changeToExposure betPanelSplit showBetsOnOddCell centeredTradedVolume
    pnlInPercentage referenceStake maxLaddersUndock ladder.history ladder.pnl ladder.lay ladder.back
    ladder.odds ladder.traded
  `),
  ladderBuilder: words(`
    chartTimeframes perColumn followBoldAll showMore showFewer gridNone colourGroup resetAllColours
    thisColumn followsLadder followsRow coloursPerLook selectedRegion searchResults searchAria chipHide
    chipShow doneTitle closeColumn sheets.err.fileTooBig sheets.err.notJson sheets.err.notLayoutFile
    sheets.err.notKelvarin sheets.err.noVersion sheets.err.newerVersionFile sheets.err.fileNoSettings
    sheets.err.fileNothingApplicable sheets.err.codeTooLong sheets.err.newerVersionCode
    sheets.err.differentApp sheets.err.notACode sheets.err.codeIncomplete sheets.err.codeUnreadable
    sheets.err.codeNoSettings sheets.err.codeNothingApplicable sheets.why.notPartOfLayout
    sheets.why.badValue sheets.importTitle sheets.exportTitle sheets.resetTitle sheets.apply
    sheets.cancel sheets.copy sheets.copied sheets.copiedNote sheets.copyManual sheets.codeLabel
    sheets.fileLabel sheets.importLabel sheets.importPlaceholder sheets.openFile sheets.saveFile
    sheets.saveFailed sheets.savedAsked sheets.nothingToSend sheets.matches sheets.previewEmpty
    sheets.willChange sheets.willChangeOne sheets.oneChanges sheets.manyChange sheets.resetConfirm
    sheets.resetEmpty sheets.resetScope sheets.skipped sheets.andMore sheets.tooBig sheets.unreadable
    sheets.unknownIds title import export reset done changed changedTitle changedTitleOne
    searchPlaceholder searchClear noMatch firstRunHint dragHint allSettings revertTitle revertLabel
    opaque openPicker closePicker hexFor revertColour revertColourLabel fontHint fontMono
    fontNotInstalled fontMissingTitle groups.look groups.size groups.cells groups.columns groups.format
    groups.footer groups.behaviour regions.header regions.history regions.pnl regions.lay regions.center
    regions.price regions.back regions.traded colours.layCell colours.layEmpty colours.layBase
    colours.layBar colours.layCellText colours.backCell colours.backEmpty colours.backBase
    colours.backBar colours.backCellText colours.centerBg colours.centerText colours.lastTradedBg
    colours.lastTradedText colours.pnlPos colours.pnlNeg colours.tradedBar colours.histNeutral
    colours.histUpHex colours.histDownHex colours.headerBg colours.layWom colours.backWom colours.bg
    colours.cellBorder colours.text colours.hoverOutline colours.tradedFlash colours.tradedFlashText
    colours.countdownBg settings.ladderColourMode.label settings.ladderColourMode.desc
    settings.dataCellColouring.label settings.dataCellColouring.desc
    settings.invertedColorsInLadder.label settings.invertedColorsInLadder.desc
    settings.oldLadderNoBorder.label settings.oldLadderNoBorder.desc settings.ladderSkin.label
    settings.ladderSkin.desc settings.ladderRowHeight.label settings.ladderRowHeight.desc
    settings.ladderRowWidth.label settings.ladderRowWidth.desc settings.dynamicLadderWidth.label
    settings.dynamicLadderWidth.desc settings.ladderFont.label settings.ladderFont.desc
    settings.boldLadderCells.label settings.boldLadderCells.desc settings.justHighlight3BestPrices.label
    settings.justHighlight3BestPrices.desc settings.ladderGridWeight.label
    settings.ladderGridWeight.desc settings.ladderGridWeight.descNone settings.showBetsOnOddCell.label
    settings.showBetsOnOddCell.desc settings.showQueuePosition.label settings.showQueuePosition.desc
    settings.centeredTradedVolume.label settings.centeredTradedVolume.desc
    settings.flashMatchedValues.label settings.flashMatchedValues.desc settings.flashOpacity.label
    settings.flashOpacity.desc settings.flashOpacity.descSolid settings.columnsActive.label
    settings.columnsActive.desc settings.columnsWidth.label settings.columnsWidth.desc
    settings.columnsBold.label settings.columnsBold.desc settings.columnsFont.label
    settings.columnsFont.desc settings.columnsFontSize.label settings.columnsFontSize.desc
    settings.columnsFontSize.descFixed settings.invertedValuesInLadder.label
    settings.invertedValuesInLadder.desc settings.shortenNumbers.label settings.shortenNumbers.desc
    settings.pnlInPercentage.label settings.pnlInPercentage.desc settings.oddsDisplayType.label
    settings.oddsDisplayType.desc settings.showBetPanelOnLadder.label settings.showBetPanelOnLadder.desc
    settings.betPanelExpanded.label settings.betPanelExpanded.desc settings.betPanelSplit.label
    settings.betPanelSplit.desc settings.ladderBetPanelHeight.label settings.ladderBetPanelHeight.desc
    settings.ladderChartHeight.label settings.ladderChartHeight.desc settings.orderFontPx.label
    settings.orderFontPx.desc settings.showChartOnLadder.label settings.showChartOnLadder.desc
    settings.openRunnerChartByDefault.label settings.openRunnerChartByDefault.desc
    settings.tickValueAsDefault.label settings.tickValueAsDefault.desc settings.useLegacyGraphs.label
    settings.useLegacyGraphs.desc settings.centerLadderOnColumnClick.label
    settings.centerLadderOnColumnClick.desc settings.dragToReprice.label settings.dragToReprice.desc
    settings.ladderScrollRowsOn.label settings.ladderScrollRowsOn.desc settings.ladderScrollRows.label
    settings.ladderScrollRows.desc
  `),
  livescores: words(`
    stats lineups match firstHalf secondHalf soccer.ballPossession soccer.goalAttempts
    soccer.shotsOnGoal soccer.shotsOffGoal soccer.blockedShots soccer.freeKicks soccer.cornerKicks
    soccer.offsides soccer.throwIns soccer.goalkeeperSaves
  `),
  warnings: words(`
    closeMarketTitle closeMarketText closeMarketConfirm replaceMarketTitle replaceMarketText
    replaceMarketConfirm youAreOffline logoutTitle logoutDescription logoutConfirm
    closeWithPositionTitle closeWithBetsTitle closeWithTriggersTitle closeWithTriggersText_one
    closeWithTriggersText_other closeWithPositionText closeWithBetsText_one closeWithBetsText_other
    closeWithBothText_one closeWithBothText_other closeWithPositionCancel closeWithPositionConfirm
    closeWithPositionDontShowAgain
  `),
  errors: words(`
    ERROR_IN_MATCHER PROCESSED_WITH_ERRORS BET_ACTION_ERROR INVALID_ACCOUNT_STATE INVALID_WALLET_STATUS
    INSUFFICIENT_FUNDS MARKET_SUSPENDED MARKET_NOT_OPEN_FOR_BETTING DUPLICATE_TRANSACTION INVALID_ORDER
    INVALID_MARKET_ID PERMISSION_DENIED DUPLICATE_BETIDS NO_ACTION_REQUIRED SERVICE_UNAVAILABLE
    REJECTED_BY_REGULATOR NO_CHASING REGULATOR_IS_NOT_AVAILABLE TOO_MANY_INSTRUCTIONS
    INVALID_MARKET_VERSION INVALID_PROFIT_RATIO INVALID_BET_SIZE INVALID_RUNNER BET_TAKEN_OR_LAPSED
    BET_IN_PROGRESS RUNNER_REMOVED LOSS_LIMIT_EXCEEDED MARKET_NOT_OPEN_FOR_BSP_BETTING
    INVALID_PRICE_EDIT INVALID_ODDS INVALID_PERSISTENCE_TYPE INVALID_BACK_LAY_COMBINATION ERROR_IN_ORDER
    INVALID_BID_TYPE INVALID_BET_ID CANCELLED_NOT_PLACED RELATED_ACTION_FAILED TIME_IN_FORCE_CONFLICT
    UNEXPECTED_PERSISTENCE_TYPE INVALID_ORDER_TYPE UNEXPECTED_MIN_FILL_SIZE INVALID_CUSTOMER_ORDER_REF
    INVALID_MIN_FILL_SIZE BET_LAPSED_PRICE_IMPROVEMENT_TOO_LARGE
  `),
  error: words('networkError loginConnection'),
  shared: words(`
    new grid ladder today tomorrow after sport competition event time day odd betTypeConfirmation amount
    value stake profit liability exposure seconds matched hedge average unMatchedBets matchedBets
    matchedBacks matchedLays unmatched openMarkets lay back b l all decimal fractional percentage
    american layBet backBet tick cancel confirm active sports loading loadingSeconds searchEvent search
    allMarkets allTimes yesterday inplay live cancelL cancelB cancelAll betPanel numberOp pnl balance
    roi myBetfair market lastLoginDate close date orders scrollLeft scrollRight listView gridView
    international cancelOrders chart favourite place wom total reasonOfSuspended startDate totalMatched
    searchResults noEvents clearSearch increase previousDay nextDay addSport decrease sortByDate
    selectDate aggregate aggregateShort favouriteMatch favouriteMatchUnavailable windowOpenFailed
    favouritesOnly favouritesShort refresh other noBets loadingMarkets
  `),
  network: words(`
    feedDown feedDownTooltip blockedTitle blockedMessage sessionExpired sessionUnverified sessionOffline
    clockBehind clockAhead sessionExpiredTitle sessionExpiredBody sessionExpiredCancel
    sessionExpiredOrPassword sessionExpiredLogout sessionExpiredWrongPassword sessionExpiredNeedUsername
    sessionDeadWindowBanner eventsLoadFailed eventsLoadFailedSession eventsRetry pingTooltip
    marketsCappedTitle marketsCappedMessage
  `),
  speed: words('superFast veryFast fast safe medium mediumSlow slow verySlow slothSlow'),
  metrics: words('hours seconds'),
  sports: [...words(`
    Soccer Tennis Golf Cricket RugbyUnion Boxing HorseRacing MotorSport SoccerEuro2000 SpecialBets
    Cycling Rowing RugbyLeague Darts Athletics GreyhoundRacing FinancialBets Snooker AmericanFootball
    OlympicsSydney2000 Baseball Basketball Hockey IceHockey SumoWrestling AustralianRules GaelicFootball
    Hurling Pool TestOnly Chess WinterOlympics2022 PokerRoom Trotting CommonwealthGames Poker
    WinterSports Handball Netball Swimming Badminton InternationalRules Bridge Yachting Volleyball Bowls
    Bandy Floorball ExchangePoker ExchangeBlackjack ExchangeBaccarat ExchangeHiLo ExchangeOmahaHi
    ExchangeCardRacing Casino ExchangeRoulette ExchangeBullseyeRoulette SoccerEuro2004 Olympics2004
    Backgammon GAASports GaelicGames InternalMarkets Politics TableTennis YahooRacing BeachVolleyball
    Canoeing WaterPolo Polo Fishing RollerHockey CrossSportAccumulators Squash Surfing CombatSports
    ExchangeGames Pelota FeaturedMarkets ExchangeCasino TenPinBowling Tradefair Futsal Fussball
    TradefairTest HarnessRacing Olympics2008 Equestrian HorseRacingVirtual MixedMartialArts Olympics2012
    Paralympics2012 Triathlon WinterOlympics2018 tenniw CurrentAffairs VirtualSports ESports Baku2015
    Wrestling Olympics2016 NewCustomerOffer UFC GAAFootball GAAHurling MMAUFC Kabbadi Kabaddi Gymnastics
    TVSpecials Music NoveltyBets LotterySpecials BeachSoccer Hollywood Weightlifting Weather SkiJumping
    NordicCombined AlpineSkiing CrossCountry Biathlon FreestyleSkiing SpeedSkating SportsNovelties
  `), 'Horse Racing'],
  loadingMessages: words('loadingMessages'),
};

const analyticsOnlyInEnglish = words(`
  analytics.dateFrom analytics.dateTo analytics.sportsPnL analytics.noSportsData analytics.bet analytics.numberOfBets
  analytics.hitRate analytics.sports analytics.markets analytics.competitions analytics.teams
`);
const newestShared = ['shared.noBets', 'shared.loadingMarkets'];

/** Full dotted keys each translation leaves to the English fallback. */
export const keysShownInEnglish: Readonly<Record<string, readonly string[]>> = {
  pt: [...analyticsOnlyInEnglish, 'settings.showValuesOnHedgeColumnInLadder', ...newestShared],
  it: [...analyticsOnlyInEnglish, ...newestShared],
  es: [...analyticsOnlyInEnglish, 'settings.hotMarket', 'settings.centeredTradedVolume', ...newestShared],
};

/** The dotted paths of every text (or list of texts) in a table. */
export function keyPaths(table: Resources, prefix = ''): string[] {
  return Object.entries(table).flatMap(([key, value]) =>
    typeof value === 'string' || Array.isArray(value) ? [prefix + key] : keyPaths(value as Resources, `${prefix}${key}.`));
}
