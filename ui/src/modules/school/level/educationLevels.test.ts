import { getLevelMeta, institutionTitleFor, normalizeEducationLevel } from './educationLevels';

describe('education levels', () => {
  it.each([
    [[], 'School management'],
    [['primary', 'high_school', 'tertiary'], 'Primary · High school · Tertiary'],
    [['high_school'], 'High school'],
    [['primary', 'tertiary'], 'Primary · Tertiary'],
  ] as const)('levels %j are titled %s', (levels, title) => {
    expect(institutionTitleFor(levels)).toBe(title);
  });

  it('counts unknown levels as the fallback', () => {
    expect(normalizeEducationLevel('college')).toBe('primary');
    expect(normalizeEducationLevel(undefined, 'tertiary')).toBe('tertiary');
    expect(getLevelMeta('high_school').classLabel).toBe('Form');
  });
});
