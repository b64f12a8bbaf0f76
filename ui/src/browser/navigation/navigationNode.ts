/** One node of the exchange's navigation menu, as far as the browser reads it. */
export interface NavigationNode {
  readonly type?: string;
  readonly id?: string | number;
  readonly name?: string;
  readonly children?: readonly NavigationNode[];
  readonly marketStartTime?: string;
  readonly inPlay?: boolean;
  readonly inPlayEnabled?: boolean;
  readonly [member: string]: unknown;
}

/** An exchange event of the in-play or in-play-enabled lists. */
export interface NavigationEvent {
  readonly id?: string | number;
  readonly name?: string;
  readonly inPlay?: boolean;
  readonly inPlayEnabled?: boolean;
  readonly [member: string]: unknown;
}

export const idText = (id: unknown): string => (id === undefined || id === null ? '' : String(id));
