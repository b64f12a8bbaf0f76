import { redactLogDetail } from '../../utils';

export interface ReportFacts {
  readonly time: Date;
  readonly version: string;
  readonly osType: string;
  readonly platform: string;
  readonly locale: string;
  readonly screen: string;
}

export function errorMessage(error: unknown): string {
  const message = (error as { message?: unknown } | null)?.message;
  return typeof message === 'string' && message !== '' ? message : String(error);
}

function errorStack(error: unknown): string {
  const stack = (error as { stack?: unknown } | null)?.stack;
  return typeof stack === 'string' ? stack : '';
}

/**
 * The report users paste into the community channel. Whatever came from the failure or the user
 * passes the log redaction, so a session token in a message or a stack never leaves the machine.
 */
export function buildErrorReport(error: unknown, note: string, componentStack: string, facts: ReportFacts): string {
  const lines = [
    '**Kelvarin — error report**',
    `Time: ${facts.time.toISOString()}`,
    `App version: ${facts.version}`,
    `OS: ${facts.osType}${facts.platform ? ` (${facts.platform})` : ''}`,
    `Locale: ${facts.locale || 'unknown'}`,
    `Screen: ${facts.screen || '#/'}`,
    '',
    `Error: ${redactLogDetail(errorMessage(error))}`,
  ];
  const trimmedNote = note.trim();
  if (trimmedNote) lines.push('', 'What I was doing:', redactLogDetail(trimmedNote));
  const stack = errorStack(error);
  if (stack) lines.push('', '--- Stack trace ---', redactLogDetail(stack));
  const trimmedComponents = componentStack.trim();
  if (trimmedComponents) lines.push('', '--- Component stack ---', redactLogDetail(trimmedComponents));
  return lines.join('\n');
}
