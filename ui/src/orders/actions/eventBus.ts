// In-page publish and subscribe: handlers of a topic run in the order they subscribed.

export type BusHandler = (payload: unknown) => void;

export interface EventBus {
  readonly events: Map<string, BusHandler[]>;
  subscribe(topic: string, handler: BusHandler): () => void;
  unsubscribe(topic: string, handler: BusHandler): void;
  emit(topic: string, payload?: unknown): void;
}

export function createEventBus(): EventBus {
  const events = new Map<string, BusHandler[]>();
  const bus: EventBus = {
    events,
    subscribe(topic, handler) {
      events.set(topic, [...(events.get(topic) ?? []), handler]);
      return () => bus.unsubscribe(topic, handler);
    },
    unsubscribe(topic, handler) {
      const left = (events.get(topic) ?? []).filter((entry) => entry !== handler);
      if (left.length > 0) events.set(topic, left);
      else events.delete(topic);
    },
    emit(topic, payload) {
      for (const handler of [...(events.get(topic) ?? [])]) {
        try {
          handler(payload);
        } catch (error) {
          console.error(`[eventBus] ${topic} handler failed`, error);
        }
      }
    },
  };
  return bus;
}

export const eventBus = createEventBus();
export const BET_PLACED_TOPIC = 'bet-placed';
