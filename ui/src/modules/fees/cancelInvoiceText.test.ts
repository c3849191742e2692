import { cancelInvoiceText } from './cancelInvoiceText';

const money = (value: number) => `$${value.toFixed(2)}`;
const figures = (remainingBalance: number, credit: number) => ({ remainingBalance, credit });
/** The preview as the program answers it: the balance the cancel leaves, the one as it stands beside it. */
const preview = (before: object, after: object, more: object = {}) => ({ success: true, data: { ...after, beforeCancel: before, ...more } });
const toCome = { termToCome: true, termLabel: 'Term 1 · Jan–Apr 2031' };

describe('cancelInvoiceText', () => {
  it.each([
    ['a tuition invoice standing for the class fee: owed the same', true, preview(figures(472.7, 0), figures(472.7, 0)),
      'Cancel INV-1 ($97.30)? It stops standing for the class fee: the class fee of its term is charged in its place. The student owes $472.70 before and after.'],
    ['a library invoice paid into: its money pays the rest or stays as credit', false, preview(figures(0, 0), figures(0, 20)),
      'Cancel INV-1 ($97.30)? It is charged no more. The student owes $0.00 before and after. Credit held: $0.00 now, $20.00 after.'],
    ['an open invoice: owed less', false, preview(figures(597.3, 0), figures(500, 0)),
      'Cancel INV-1 ($97.30)? It is charged no more. The student owes $597.30 now and will owe $500.00.'],
    ["a tuition invoice of a term to come: that term's figures", true, preview(figures(150, 0), figures(550, 0), toCome),
      "Cancel INV-1 ($97.30)? It is the charge of Term 1 · Jan–Apr 2031, which has not begun: it stops standing for that term's class fee, which is charged in its place. When Term 1 · Jan–Apr 2031 begins, the student will owe $550.00 without it, $150.00 with it."],
    ['a library invoice of a term to come, its typed money then credit', false, preview(figures(0, 0), figures(0, 40), toCome),
      'Cancel INV-1 ($97.30)? It is a charge of Term 1 · Jan–Apr 2031, which has not begun, and is charged no more. When Term 1 · Jan–Apr 2031 begins, the student will owe $0.00 with it or without it. Credit held then: $40.00 without it, $0.00 with it.'],
    ['a balance that cannot be read says so, never a figure', false, { success: false, error: 'read failed' },
      'Cancel INV-1 ($97.30)? It is charged no more. What the student would owe after it could not be read: read failed'],
  ])('%s', (_, tuition, answer, said) => {
    expect(cancelInvoiceText({ invoiceName: 'INV-1', amount: '$97.30', tuition, preview: answer, money })).toBe(said);
  });
});
