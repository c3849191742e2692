import type { EducationLevel } from '../api';

export const educationLevels: readonly EducationLevel[] = ['primary', 'high_school', 'tertiary'];

export interface EducationLevelMeta {
  id: EducationLevel;
  label: string;
  shortLabel: string;
  tagline: string;
  classLabel: string;
  classPlural: string;
  gradeLabel: string;
  guardianLabel: string;
  roomLabel: string;
  teacherLabel: string;
  studentLabel: string;
  gradeSuggestions: string[];
  accent: string;
}

export const educationLevelMeta: Readonly<Record<EducationLevel, EducationLevelMeta>> = {
  primary: {
    id: 'primary', label: 'Primary school', shortLabel: 'Primary', tagline: 'Foundation phase through upper primary',
    classLabel: 'Class', classPlural: 'Classes', gradeLabel: 'Grade', guardianLabel: 'Parent / guardian', roomLabel: 'Classroom',
    teacherLabel: 'Class teacher', studentLabel: 'Learner',
    gradeSuggestions: ['Grade 1', 'Grade 2', 'Grade 3', 'Grade 4', 'Grade 5', 'Grade 6', 'Grade 7'], accent: '#2e7d32',
  },
  high_school: {
    id: 'high_school', label: 'High school', shortLabel: 'High school', tagline: 'O-Level and A-Level streams',
    classLabel: 'Form', classPlural: 'Forms', gradeLabel: 'Form / stream', guardianLabel: 'Parent / guardian', roomLabel: 'Room',
    teacherLabel: 'Form teacher', studentLabel: 'Student',
    gradeSuggestions: ['Form 1', 'Form 2', 'Form 3', 'Form 4', 'Lower 6', 'Upper 6'], accent: '#1565c0',
  },
  tertiary: {
    id: 'tertiary', label: 'Tertiary', shortLabel: 'Tertiary', tagline: 'College, polytechnic & university programmes',
    classLabel: 'Programme', classPlural: 'Programmes', gradeLabel: 'Year / level', guardianLabel: 'Sponsor / next of kin',
    roomLabel: 'Campus / block', teacherLabel: 'Programme coordinator', studentLabel: 'Student',
    gradeSuggestions: ['Year 1', 'Year 2', 'Year 3', 'Year 4', 'Semester 1', 'Semester 2'], accent: '#6a1b9a',
  },
};

export function normalizeEducationLevel(value: unknown, fallback: EducationLevel = 'primary'): EducationLevel {
  return educationLevels.includes(value as EducationLevel) ? (value as EducationLevel) : fallback;
}

/** The records of `level`; a record without a level, or with an unknown one, is primary's. */
export const ofLevel = <T extends { educationLevel?: unknown }>(rows: readonly T[], level: string): T[] =>
  rows.filter((row) => normalizeEducationLevel(row.educationLevel) === level);

/** The records of `level` and those of no level, which show under every level. */
export const ofLevelOrNone = <T extends { educationLevel?: unknown }>(rows: readonly T[], level: string): T[] =>
  rows.filter((row) => row.educationLevel === undefined || row.educationLevel === null || normalizeEducationLevel(row.educationLevel) === level);

export function getLevelMeta(level: unknown): EducationLevelMeta {
  return educationLevelMeta[normalizeEducationLevel(level)];
}

export function institutionTitleFor(levels: readonly EducationLevel[]): string {
  if (levels.length === 0) return 'School management';
  if (levels.length === 3) return 'Primary · High school · Tertiary';
  if (levels.length === 1) return educationLevelMeta[levels[0]].label;
  return levels.map((l) => educationLevelMeta[l].shortLabel).join(' · ');
}
