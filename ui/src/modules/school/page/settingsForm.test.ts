import { describe, expect, it } from 'vitest';
import { newPeriod, settingsFormOf, settingsInput, startingSettingsForm, toggleLevel, settingsProblems } from './settingsForm';

describe('settings form levels', () => {
  it('moves the default to the first remaining level and never unticks the last one', () => {
    const form = toggleLevel(startingSettingsForm, 'primary');
    expect(form.enabledLevels).toEqual(['high_school', 'tertiary']);
    expect(form.defaultLevel).toBe('high_school');
    const single = toggleLevel(toggleLevel(form, 'high_school'), 'tertiary');
    expect(single.enabledLevels).toEqual(['tertiary']);
    expect(toggleLevel(form, 'primary').enabledLevels).toEqual(['high_school', 'tertiary', 'primary']);
  });

  it('sends no currency of its own: a stored one is left as it is and changes no figure', () => {
    const input = settingsInput(settingsFormOf({ currency: 'ZAR', institutionName: 'Hill View' }));
    expect(input).not.toHaveProperty('currency');
    expect(input.institutionName).toBe('Hill View');
  });

  it('proposes a period from January to April of the year', () => {
    expect(newPeriod(2026)).toEqual({ name: '', startDate: '2026-01-01', endDate: '2026-04-30', isCurrent: false });
  });
});

describe('settings problems', () => {
  const period = (startDate: string, endDate: string) => ({ name: 'Term 1', startDate, endDate, isCurrent: false });

  it('refuses a term ending before it starts and a campus without a name, row by row', () => {
    const form = {
      ...startingSettingsForm,
      campuses: [{ name: 'Main', isMain: true }, { name: '  ', isMain: false }],
      academicCalendar: [period('2026-01-01', '2026-04-30'), period('2026-05-01', '2026-04-30')],
    };
    expect(settingsProblems(form)).toEqual({
      campuses: [null, 'Enter the campus name'],
      periods: [null, 'The end date cannot be before the start date'],
    });
    expect(settingsProblems({ ...form, campuses: [], academicCalendar: [period('2026-01-01', '2026-01-01')] })).toBeNull();
  });
});
