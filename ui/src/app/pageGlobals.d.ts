declare global {
  /** True in test builds only; production builds drop what it guards. */
  const __KELVARIN_TEST_BUILD__: boolean;

  interface Window {
    /** The main window's answer of launch_is_recovery, set before the root renders. */
    __QX_LAUNCH_IS_RECOVERY__?: boolean;
    /** Set in the main window once the user said yes to quitting: its close requests then go through. */
    __QX_USER_CONFIRMED_CLOSE__?: boolean;
  }
}

export {};
