/** The part of the settings tree the ladder colours read. */
export interface LadderSettings {
  readonly global?: { readonly darkMode?: boolean | null } | null;
  readonly marketGlobal?: {
    readonly ladderColourMode?: string | null;
    readonly ladderSkin?: Readonly<Record<string, unknown>> | null;
    readonly invertedColorsInLadder?: boolean | null;
    readonly modernLadderColors?: boolean | null;
    readonly oldLadderNoBorder?: boolean | null;
    readonly centeredTradedVolume?: boolean | null;
    readonly dataCellColouring?: boolean | null;
  } | null;
}
