// The exchange session: jurisdictions and their endpoints, the session core of every window,
// the keep-alive of the main window, the inactivity logout and the clock-skew warning.
export { APP_KEYS, EXCHANGE_ACCOUNT_OPENING_URL, EXCHANGE_WEBSITE, PRODUCT_WEBSITE } from './exchangeConfig';
export type { Jurisdiction, StoredJurisdiction } from './jurisdiction';
export { findJurisdiction, INTERNATIONAL, jurisdictionTable } from './jurisdictionTable';
export {
  buildLiveVideoPlayerUrl, buildNavigationMenuUrl, buildPromotionsUrl, buildScoresUrl, downloadPageUrl, parseLiveVideoUrl,
  runnerInfoChartUrl,
} from './exchangeUrls';
export { buildExchangeHeaders, JSON_HEADERS, keepAliveRequest, logoutRequest, sendLogoutRequest } from './exchangeRequests';
export type { RequestDescriptor, SessionOfRequest } from './exchangeRequests';
export { CORE_STORAGE_KEY, defaultCoreState, isLoggedIn, readCoreState, resolveJurisdiction } from './coreState';
export type { CoreState } from './coreState';
export { CoreProvider, useCore } from './CoreProvider';
export type { CoreValue } from './CoreProvider';
export type { InteractiveLoginResult, LoginNotices, LoginSteps, TokenOfLogin } from './loginSteps';
export { createKeepAliveScheduler, throttleFor } from './keepAliveScheduler';
export type { KeepAliveResult, KeepAliveRun, KeepAliveScheduler } from './keepAliveScheduler';
export { createKeepAliveRun } from './keepAliveRun';
export { clockSkewTracker, keepAliveScheduler } from './page';
export { KeepAliveLoop, SESSION_ALIVE_EVENT } from './KeepAliveLoop';
export { LOGOUT_TIMER_SECONDS } from './logoutCountdown';
export { LogoutTimerProvider, TIMER_RESET_EVENT, useLogoutTimer } from './LogoutTimerProvider';
export type { LogoutTimerValue } from './LogoutTimerProvider';
export { createClockSkewTracker, formatSkewAmount, sampleServerDate } from './clockSkew';
export type { ClockSkewTracker, SkewEstimate } from './clockSkew';
export { ClockSkewWatcher } from './ClockSkewWatcher';
// Test builds only; production bundles leave them out.
export { loopbackJurisdiction } from './loopbackJurisdiction';
export { shiftKeepAliveClock } from './page';
export { EulaGate } from './terms/EulaGate';
export { termsBootSteps } from './terms/bootSteps';
export { useOnboarding } from './terms/useOnboarding';
export {
  grandfatherOnboarding, normaliseOnboarding, ONBOARDING_GRANDFATHER_VERSION, SETUP_WIZARD_STEP_COUNT, SETUP_WIZARD_STEPS,
  shouldShowSetupWizard, shouldShowTour, tourSteps,
} from './terms/onboarding';
export type { OnboardingState, TourStep } from './terms/onboarding';
export { placeTourCard, spotlightRect } from './terms/tourPlacement';
export { themeChoiceToSettings, themePreviewColours } from './terms/themeChoice';
export { CURRENT_EULA_VERSION, LEGACY_EULA_VERSION, normaliseAcceptedVersion, repairStoredEulaVersion } from './terms/eulaVersion';
export { SessionCoreProvider } from './login/SessionCoreProvider';
export { EntryPage } from './login/EntryPage';
export { closeInteractiveLogin, runInteractiveLogin } from './login/interactiveLogin';
export { EXCHANGE_ACCOUNT_ERROR_CODES, RETRYABLE_INTERACTIVE_CODES } from './login/loginCodes';
export { createAccountService } from './account/accountService';
export type { SessionAccountService } from './account/accountService';
export { AccountProvider, useAccount } from './account/AccountProvider';
export type { AccountValue } from './account/AccountProvider';
export { AccountBar, OPEN_SETTINGS_EVENT, TOP_BAR_OFFSET_CLASS } from './account/AccountBar';
export { SessionVerifier } from './watchdog/SessionVerifier';
export { SessionDeadBanner } from './watchdog/SessionDeadBanner';
export { createSessionWatchdog, SESSION_DEAD_EVENT, SESSION_RESTART_BUDGET } from './watchdog/sessionWatchdog';
