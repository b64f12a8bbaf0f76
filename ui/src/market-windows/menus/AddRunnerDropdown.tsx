import type { ReactNode } from 'react';
import { IoAdd, IoClose } from 'react-icons/io5';
import { useTranslator } from '../../locales';
import { getThemeMenuStyles, type ThemeMenuStyles, type ThemeTokens } from '../../palette';
import { MenuItem } from './MenuItem';
import { PopoverMenu } from './PopoverMenu';
import { RunnerMenuLine } from './RunnerMenuLine';
import { namedRunners, runnerKey, type RunnerOption } from './runnerOptions';

export interface AddRunnerDropdownProps<T extends RunnerOption> {
  readonly options: readonly T[];
  readonly onClick: (runner: T) => void;
  readonly title: string;
  readonly theme?: ThemeTokens;
  readonly renderMenu?: (parts: {
    close: () => void;
    surface: ThemeMenuStyles | undefined;
    renderOptions: (list: readonly T[]) => ReactNode;
  }) => ReactNode;
}

/** The ladder group's add-runner drop-down. */
export function AddRunnerDropdown<T extends RunnerOption>({ options, onClick, title, theme, renderMenu }: AddRunnerDropdownProps<T>) {
  const t = useTranslator();
  const surface = theme ? getThemeMenuStyles(theme) : undefined;
  return (
    <PopoverMenu
      menuWidth={220}
      testId="over-dropdown-toggle"
      menuTestId="over-dropdown-menu"
      triggerTitle={title}
      triggerClassName="flex h-5 w-5 items-center justify-center rounded hover:bg-white/10"
      surface={surface}
      dark={!surface}
      trigger={({ isOpen }) => (isOpen ? <IoClose size={14} /> : <IoAdd size={14} />)}
    >
      {({ close }) => {
        const renderOptions = (list: readonly T[]) => {
          const named = namedRunners(list);
          if (!named.length) return <div className="px-2 py-1 text-sm">{t('shared.loading')}</div>;
          return named.map((runner) => (
            <MenuItem
              key={runnerKey(runner)}
              testId={`over-dropdown-option-${runnerKey(runner)}`}
              onClick={() => {
                onClick(runner);
                close();
              }}
            >
              <RunnerMenuLine runner={runner} />
            </MenuItem>
          ));
        };
        return renderMenu ? renderMenu({ close, surface, renderOptions }) : renderOptions(options);
      }}
    </PopoverMenu>
  );
}
