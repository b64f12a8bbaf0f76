import { useState } from 'react';
import { Button, ModalOverlay, ModalSheet } from '../../kit';
import { useUserSettings } from '../../storage';
import type { CloseQuestion } from './useMarketCloseGuard';

const TEXT: Record<CloseQuestion['reason'], string> = {
  triggers: 'This market has armed triggers. Closing the window stops them.',
  both: 'You have a position and unmatched bets in this market.',
  position: 'You have a position in this market.',
  bets: 'You have unmatched bets in this market.',
};

/** Asks before a market window with open business closes. */
export function CloseWarning({ question }: { question: CloseQuestion }) {
  const { updateSettings } = useUserSettings();
  const [optOut, setOptOut] = useState(false);
  const answer = (yes: boolean) => {
    if (yes && optOut && question.reason !== 'triggers') updateSettings('global.warnOnCloseWithPosition', false);
    question.answer(yes);
  };
  return (
    <ModalOverlay onDismiss={() => answer(false)}>
      <div data-testid="market-close-warning" data-reason={question.reason} role="dialog">
        <ModalSheet
          title="Close this market?"
          className="w-[360px]"
          footer={
            <>
              <Button size="lg" data-testid="market-close-cancel" onClick={() => answer(false)}>Cancel</Button>
              <Button size="lg" tone="solid" data-testid="market-close-confirm" onClick={() => answer(true)}>Close</Button>
            </>
          }
        >
          <p>{TEXT[question.reason]}</p>
          {question.reason !== 'triggers' ? (
            <label className="mt-3 flex items-center gap-2">
              <input type="checkbox" checked={optOut} onChange={(event) => setOptOut(event.target.checked)} />
              Don&apos;t warn me again
            </label>
          ) : null}
        </ModalSheet>
      </div>
    </ModalOverlay>
  );
}
