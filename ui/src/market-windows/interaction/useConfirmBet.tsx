import { useCallback, useState, type ReactNode } from 'react';
import { QuickBetForm, type BetActions } from '../../orders';
import { confirmBetForm, type ConfirmBetForm, type ConfirmBetRequest, type ConfirmBetSource } from './confirmBetForm';

/** The one-click bet confirmation: `confirmBet` opens the dialog, `dialog` is what to render for it. */
export function useConfirmBet(betService: BetActions | null): {
  confirmBet: (request: ConfirmBetRequest, stake: { netActivated: boolean; tradeNet: number }, source?: ConfirmBetSource) => void;
  dialog: ReactNode;
} {
  const [form, setForm] = useState<ConfirmBetForm | null>(null);
  const confirmBet = useCallback(
    (request: ConfirmBetRequest, stake: { netActivated: boolean; tradeNet: number }, source?: ConfirmBetSource) =>
      setForm(confirmBetForm(request, stake, source)),
    [],
  );
  const dialog = form ? <QuickBetForm {...form} betService={betService} onClose={() => setForm(null)} /> : null;
  return { confirmBet, dialog };
}
