// A form's number field refuses what it cannot read: the refusal stands at the
// field, Save waits, and nothing is sent until a number within the field's
// bounds is typed. No entry becomes 0 or a default on the way.
import { fireEvent, screen, waitFor, within } from '@testing-library/react';
import type { ReactElement } from 'react';
import { MemoryRouter } from 'react-router';
import { installFakeBridge, type FakeHandler } from '../test/fakeBridge';
import { renderPage } from '../test/renderPage';
import { AssetsPage } from './assets/AssetsPage';
import { ExamsPage } from './exams/ExamsPage';
import { FeesPage } from './fees/FeesPage';

const ok = (data: unknown) => () => ({ success: true, data });
const settings = ok({ enabledLevels: ['primary'], defaultLevel: 'primary' });

/**
 * Types into a number field as the browser hands it to the page: an entry it
 * cannot read as a finite number ("abc", "1e400") leaves the field's value
 * empty and sets `validity.badInput`.
 */
function typeNumber(input: HTMLInputElement, typed: string) {
  const readable = typed.trim() === '' || Number.isFinite(Number(typed));
  Object.defineProperty(input, 'validity', { configurable: true, value: { badInput: !readable } });
  fireEvent.change(input, { target: { value: readable ? typed : '' } });
}

interface FormCase {
  name: string;
  page: ReactElement;
  handlers: Record<string, FakeHandler>;
  open: string;
  dialog: string;
  fill: (dialog: HTMLElement) => void;
  field: string;
  refused: string[];
  refusal: string;
  accepted: [typed: string, command: string, sent: Record<string, unknown>];
}

const cases: FormCase[] = [
  {
    name: 'the exams page\'s new assessment', page: <ExamsPage />, open: 'New assessment', dialog: 'New assessment',
    handlers: { school_get_settings_cmd: settings, exams_get_cmd: ok([]), exams_create_cmd: ok({ _id: 'e1' }) },
    fill: (dialog) => fireEvent.change(within(dialog).getByRole('textbox', { name: /Title/ }), { target: { value: 'Mock' } }),
    field: 'Max score', refused: ['0', '1e400', 'abc'], refusal: 'Max score must be a number of at least 0.01',
    accepted: ['50', 'exams_create_cmd', { input: { title: 'Mock', maxScore: 50 } }],
  },
  {
    name: 'the fees page\'s new fee type', page: <MemoryRouter><FeesPage /></MemoryRouter>, open: 'Add fee type', dialog: 'Add fee type',
    handlers: {
      school_get_settings_cmd: settings, fees_get_stats_cmd: ok({ outstanding: 0, collected: 0, invoices: 0, activeScholarships: 0 }),
      fees_get_structures_cmd: ok([]), fees_get_invoices_cmd: ok([]), fees_get_scholarships_cmd: ok([]), school_get_classes_cmd: ok([]),
      school_get_students_cmd: ok([]), school_get_students_with_balances_cmd: ok([]), fees_create_structure_cmd: ok({ _id: 's1' }),
    },
    fill: (dialog) => fireEvent.change(within(dialog).getByRole('textbox', { name: /Name/ }), { target: { value: 'Bus' } }),
    field: 'Amount', refused: ['1e400', 'abc', ''], refusal: 'Amount must be a number from 0 to 90,071,992,547,409.91',
    accepted: ['45', 'fees_create_structure_cmd', { input: { name: 'Bus', amount: 45 } }],
  },
  {
    // A form that draws its own fields holds them to the same rule.
    name: 'the assets page\'s new asset', page: <AssetsPage />, open: 'Add asset', dialog: 'Add asset',
    handlers: { assets_get_assets_for_current_org_cmd: ok([]), assets_create_asset_cmd: ok({ _id: 'a1', name: 'Projector' }) },
    fill: (dialog) => fireEvent.change(within(dialog).getByRole('textbox', { name: /Name/ }), { target: { value: 'Projector' } }),
    field: 'Purchase cost', refused: ['1e400', 'abc', '-3'], refusal: 'Purchase cost must be a number from 0 to 90,071,992,547,409.91',
    accepted: ['300', 'assets_create_asset_cmd', { data: { name: 'Projector', purchaseCost: 300 } }],
  },
];

describe('a number field', () => {
  afterEach(() => {
    delete (window as { webkit?: unknown }).webkit;
  });

  it.each(cases)('refuses what it cannot read: $name', async ({ page, handlers, open, dialog: title, fill, field, refused, refusal, accepted }) => {
    const { calls } = installFakeBridge(handlers);
    renderPage(page);
    fireEvent.click(await screen.findByRole('button', { name: open }));
    const dialog = await screen.findByRole('dialog', { name: title });
    fill(dialog);
    const input = within(dialog).getByRole<HTMLInputElement>('spinbutton', { name: new RegExp(field) });
    const save = () => within(dialog).getByRole<HTMLButtonElement>('button', { name: /^(Save|Create|Add)/ });
    for (const typed of refused) {
      typeNumber(input, '7');  // a readable number between two refusals, so each is a change
      expect(within(dialog).queryByText(refusal)).toBeNull();
      typeNumber(input, typed);
      expect(within(dialog).getByText(refusal)).toBeTruthy();
      expect(save().disabled).toBe(true);
    }
    const [typed, command, sent] = accepted;
    typeNumber(input, typed);
    expect(within(dialog).queryByText(refusal)).toBeNull();
    fireEvent.click(save());
    await waitFor(() => expect(calls.find((call) => call.command === command)?.args).toMatchObject(sent));
    expect(calls.filter((call) => call.command === command)).toHaveLength(1);
  });
});
