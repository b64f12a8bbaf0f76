import { useCallback, useState, type ReactNode } from 'react';
import { QuickBetForm, type BetActions } from '../../orders';
import { confirmBetForm, type ConfirmBetForm, type ConfirmBetRequest } from './confirmBetForm';

/** The ladder's bet confirmation: `confirmBet` opens the dialog, `dialog` is what to render for it. */
export function useConfirmBet(betService: BetActions | null): {
  confirmBet: (request: ConfirmBetRequest, stake: { netActivated: boolean; tradeNet: number }) => void;
  dialog: ReactNode;
} {
  const [form, setForm] = useState<ConfirmBetForm | null>(null);
  const confirmBet = useCallback(
    (request: ConfirmBetRequest, stake: { netActivated: boolean; tradeNet: number }) => setForm(confirmBetForm(request, stake)),
    [],
  );
  const dialog = form ? <QuickBetForm {...form} betService={betService} onClose={() => setForm(null)} /> : null;
  return { confirmBet, dialog };
}
