const AUTH_WORDS = ['401', 'Unauthorized', 'INVALID_SESSION_INFORMATION'] as const;

/** The words of a failed market load that mean the session is gone. */
export function authWordsOf(errorText: string): string[] {
  return AUTH_WORDS.filter((word) => errorText.includes(word));
}

export const logoutTriggerDetail = (matched: readonly string[], errorText: string) =>
  `at=market-load matched=${matched.join(',')} err=${errorText.slice(0, 90)}`;
