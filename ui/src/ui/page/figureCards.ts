// A stats answer's figures as the stat cards of a module page: each card a
// label over one member of the answer, read as a figure (a finite number, else 0).
import type { Row } from '../../api/answers';
import { finiteOr0 } from '../format/numbers';
import type { StatCardEntry } from './ModulePageShell';

/** The cards in order, one per [label, member] pair. */
export function figureCards(figures: Row, cards: readonly (readonly [label: string, member: string])[]): StatCardEntry[] {
  return cards.map(([label, member]) => ({ label, value: finiteOr0(figures[member]) }));
}
