import { describe, expect, it } from 'vitest';
import { newPeriod, startingSettingsForm, toggleLevel } from './settingsForm';

describe('settings form levels', () => {
  it('moves the default to the first remaining level and never unticks the last one', () => {
    const form = toggleLevel(startingSettingsForm, 'primary');
    expect(form.enabledLevels).toEqual(['high_school', 'tertiary']);
    expect(form.defaultLevel).toBe('high_school');
    const single = toggleLevel(toggleLevel(form, 'high_school'), 'tertiary');
    expect(single.enabledLevels).toEqual(['tertiary']);
    expect(toggleLevel(form, 'primary').enabledLevels).toEqual(['high_school', 'tertiary', 'primary']);
  });

  it('proposes a period from January to April of the year', () => {
    expect(newPeriod(2026)).toEqual({ name: '', startDate: '2026-01-01', endDate: '2026-04-30', isCurrent: false });
  });
});
