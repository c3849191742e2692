import { cancelInvoiceText } from './cancelInvoiceText';

const money = (value: number) => `$${value.toFixed(2)}`;
const balance = (remainingBalance: number, credit: number) => ({ success: true, data: { remainingBalance, credit } });

describe('cancelInvoiceText', () => {
  it.each([
    ['a tuition invoice standing for the class fee: owed the same', true, balance(472.7, 0), balance(472.7, 0),
      'Cancel INV-1 ($97.30)? It stops standing for the class fee: the class fee of its term is charged in its place. The student owes $472.70 before and after.'],
    ['a library invoice paid into: its money pays the rest or stays as credit', false, balance(0, 0), balance(0, 20),
      'Cancel INV-1 ($97.30)? It is charged no more. The student owes $0.00 before and after. Credit held: $0.00 now, $20.00 after.'],
    ['an open invoice: owed less', false, balance(597.3, 0), balance(500, 0),
      'Cancel INV-1 ($97.30)? It is charged no more. The student owes $597.30 now and will owe $500.00.'],
    ['a balance that cannot be read says so, never a figure', false, balance(597.3, 0), { success: false, error: 'read failed' },
      'Cancel INV-1 ($97.30)? It is charged no more. What the student would owe after it could not be read: read failed'],
  ])('%s', (_, tuition, before, after, said) => {
    expect(cancelInvoiceText({ invoiceName: 'INV-1', amount: '$97.30', tuition, before, after, money })).toBe(said);
  });
});
