// The Settings tab's form: its starting values, how it is filled from the
// stored settings and the level rules of its checkboxes. The school's money
// is in the finance settings' currency; this form has none of its own.
import { definedOnly } from '../../../api/call';
import type { JsonObject } from '../../../api/commands.generated';
import { periodEndError } from '../../../ui/forms/dateRules';
import type { CalendarPeriod, Campus, EducationLevel, SchoolSettings } from '../api';
import { educationLevels } from '../level/educationLevels';

export interface SettingsForm {
  enabledLevels: EducationLevel[];
  defaultLevel: EducationLevel;
  institutionName: string;
  address: string;
  phone: string;
  email: string;
  accreditationNumber: string;
  timezone: string;
  gradingSystem: string;
  termStructure: string;
  campuses: Campus[];
  academicCalendar: CalendarPeriod[];
}

export const startingSettingsForm: SettingsForm = {
  enabledLevels: [...educationLevels], defaultLevel: 'primary', institutionName: '', address: '', phone: '', email: '',
  accreditationNumber: '', timezone: 'Africa/Harare', gradingSystem: 'percentage', termStructure: 'terms',
  campuses: [], academicCalendar: [],
};

const textOr = (value: unknown, fallback: string) => (typeof value === 'string' ? value : fallback);

export function settingsFormOf(settings: SchoolSettings): SettingsForm {
  const s = startingSettingsForm;
  return {
    enabledLevels: Array.isArray(settings.enabledLevels) && settings.enabledLevels.length > 0 ? settings.enabledLevels : s.enabledLevels,
    defaultLevel: settings.defaultLevel ?? s.defaultLevel,
    institutionName: textOr(settings.institutionName, s.institutionName),
    address: textOr(settings.address, s.address),
    phone: textOr(settings.phone, s.phone),
    email: textOr(settings.email, s.email),
    accreditationNumber: textOr(settings.accreditationNumber, s.accreditationNumber),
    timezone: textOr(settings.timezone, s.timezone),
    gradingSystem: textOr(settings.gradingSystem, s.gradingSystem),
    termStructure: textOr(settings.termStructure, s.termStructure),
    campuses: Array.isArray(settings.campuses) ? settings.campuses : [],
    academicCalendar: Array.isArray(settings.academicCalendar) ? settings.academicCalendar : [],
  };
}

/** Ticks or unticks a level; the last one stays, and a default that leaves becomes the first level. */
export function toggleLevel(form: SettingsForm, level: EducationLevel): SettingsForm {
  const ticked = form.enabledLevels.includes(level);
  if (ticked && form.enabledLevels.length === 1) return form;
  const enabledLevels = ticked ? form.enabledLevels.filter((l) => l !== level) : [...form.enabledLevels, level];
  const defaultLevel = enabledLevels.includes(form.defaultLevel) ? form.defaultLevel : enabledLevels[0];
  return { ...form, enabledLevels, defaultLevel };
}

export function newPeriod(year = new Date().getFullYear()): CalendarPeriod {
  return { name: '', startDate: `${year}-01-01`, endDate: `${year}-04-30`, isCurrent: false };
}

/** The settings input the save sends: the form as it stands. */
export function settingsInput(form: SettingsForm): JsonObject {
  const { campuses, academicCalendar, enabledLevels, ...texts } = form;
  return {
    ...texts,
    enabledLevels: [...enabledLevels],
    campuses: campuses.map((c) => definedOnly({ ...c })),
    academicCalendar: academicCalendar.map((p) => definedOnly({ ...p })),
  };
}

export interface SettingsProblems {
  /** Per campus row: its message, or null. */
  campuses: (string | null)[];
  /** Per calendar row: the end date's message, or null. */
  periods: (string | null)[];
}

/** What the form refuses before it saves: a campus without a name, a period ending before it starts. */
export function settingsProblems(form: SettingsForm): SettingsProblems | null {
  const campuses = form.campuses.map((c) => (c.name.trim() === '' ? 'Enter the campus name' : null));
  const periods = form.academicCalendar.map((p) => periodEndError(p.startDate, p.endDate));
  return [...campuses, ...periods].some((problem) => problem !== null) ? { campuses, periods } : null;
}
