// What a trader reads when an order call fails, by the class word of the native error. The
// Portuguese texts are the product's originals; the other languages say the same.

export type ErrorClass = 'AMBIGUOUS' | 'CONNECT' | 'HTTP' | 'DECODE' | 'BLOCKED';
export type OrderAction = 'place' | 'cancel';
export type OrderTextLanguage = 'pt' | 'en' | 'it' | 'es';

interface ActionTexts {
  readonly AMBIGUOUS: string;
  readonly CONNECT: string;
  readonly HTTP: (status: string) => string;
  readonly DECODE: string;
  readonly BLOCKED: string;
  readonly other: string;
}

type LanguageTexts = Readonly<Record<OrderAction, ActionTexts>>;

const TEXTS: Readonly<Record<OrderTextLanguage, LanguageTexts>> = {
  pt: {
    place: {
      AMBIGUOUS:
        'Status da aposta desconhecido — NÃO foi reenviada. Verifique as apostas abertas antes de tentar de novo.',
      CONNECT: 'Falha de conexão — a aposta NÃO foi enviada. Pode tentar novamente.',
      HTTP: (status) => `Erro do servidor ao enviar a aposta (${status}).`,
      DECODE: 'Resposta inválida do servidor ao enviar a aposta.',
      BLOCKED: 'Endereço de aposta não permitido.',
      other: 'Falha ao enviar a aposta.',
    },
    cancel: {
      AMBIGUOUS: 'Status do cancelamento desconhecido. Verifique as apostas abertas.',
      CONNECT: 'Falha de conexão — cancelamento NÃO enviado. Pode tentar novamente.',
      HTTP: (status) => `Erro do servidor ao cancelar (${status}).`,
      DECODE: 'Resposta inválida do servidor ao cancelar.',
      BLOCKED: 'Endereço de aposta não permitido.',
      other: 'Falha ao cancelar a aposta.',
    },
  },
  en: {
    place: {
      AMBIGUOUS: 'Bet status unknown — it was NOT sent again. Check your open bets before trying again.',
      CONNECT: 'Connection failed — the bet was NOT sent. You can try again.',
      HTTP: (status) => `Server error while sending the bet (${status}).`,
      DECODE: 'Invalid server answer while sending the bet.',
      BLOCKED: 'Betting address not allowed.',
      other: 'Could not send the bet.',
    },
    cancel: {
      AMBIGUOUS: 'Cancellation status unknown. Check your open bets.',
      CONNECT: 'Connection failed — cancellation NOT sent. You can try again.',
      HTTP: (status) => `Server error while cancelling (${status}).`,
      DECODE: 'Invalid server answer while cancelling.',
      BLOCKED: 'Betting address not allowed.',
      other: 'Could not cancel the bet.',
    },
  },
  it: {
    place: {
      AMBIGUOUS:
        'Stato della scommessa sconosciuto — NON è stata reinviata. Controlla le scommesse aperte prima di riprovare.',
      CONNECT: 'Connessione non riuscita — la scommessa NON è stata inviata. Puoi riprovare.',
      HTTP: (status) => `Errore del server durante l'invio della scommessa (${status}).`,
      DECODE: "Risposta non valida del server durante l'invio della scommessa.",
      BLOCKED: 'Indirizzo di scommessa non consentito.',
      other: 'Invio della scommessa non riuscito.',
    },
    cancel: {
      AMBIGUOUS: "Stato dell'annullamento sconosciuto. Controlla le scommesse aperte.",
      CONNECT: 'Connessione non riuscita — annullamento NON inviato. Puoi riprovare.',
      HTTP: (status) => `Errore del server durante l'annullamento (${status}).`,
      DECODE: "Risposta non valida del server durante l'annullamento.",
      BLOCKED: 'Indirizzo di scommessa non consentito.',
      other: 'Annullamento della scommessa non riuscito.',
    },
  },
  es: {
    place: {
      AMBIGUOUS:
        'Estado de la apuesta desconocido — NO se ha reenviado. Revisa las apuestas abiertas antes de volver a intentarlo.',
      CONNECT: 'Fallo de conexión — la apuesta NO se ha enviado. Puedes intentarlo de nuevo.',
      HTTP: (status) => `Error del servidor al enviar la apuesta (${status}).`,
      DECODE: 'Respuesta no válida del servidor al enviar la apuesta.',
      BLOCKED: 'Dirección de apuestas no permitida.',
      other: 'No se pudo enviar la apuesta.',
    },
    cancel: {
      AMBIGUOUS: 'Estado de la cancelación desconocido. Revisa las apuestas abiertas.',
      CONNECT: 'Fallo de conexión — cancelación NO enviada. Puedes intentarlo de nuevo.',
      HTTP: (status) => `Error del servidor al cancelar (${status}).`,
      DECODE: 'Respuesta no válida del servidor al cancelar.',
      BLOCKED: 'Dirección de apuestas no permitida.',
      other: 'No se pudo cancelar la apuesta.',
    },
  },
};

const CLASSES: ReadonlySet<string> = new Set<ErrorClass>(['AMBIGUOUS', 'CONNECT', 'HTTP', 'DECODE', 'BLOCKED']);

export const isErrorClass = (word: string): word is ErrorClass => CLASSES.has(word);

/** "pt-BR" and "pt" read the Portuguese table; a language without a table reads the English one. */
export function orderTextLanguage(language: string | null | undefined): OrderTextLanguage {
  const base = String(language ?? '').toLowerCase().split(/[-_]/)[0];
  return base === 'pt' || base === 'it' || base === 'es' ? base : 'en';
}

/** The user text of a failed call: `fields` are the "|"-separated parts of the native error. */
export function orderErrorText(
  action: OrderAction,
  errorClass: ErrorClass | 'other',
  fields: readonly string[],
  language: OrderTextLanguage,
): string {
  const texts = TEXTS[language][action];
  if (errorClass === 'HTTP') return texts.HTTP(fields[1] || '?');
  return texts[errorClass];
}
