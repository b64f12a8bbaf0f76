export interface Resources {
  readonly [key: string]: string | readonly string[] | Resources;
}

export interface LanguageModule {
  readonly default: Resources;
}
