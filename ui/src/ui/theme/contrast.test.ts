// Text colours of the theme that axe cannot reach on every page (a state
// needs data or the keyboard focus) measured against what lies under them:
// 4.5:1 at least, as WCAG AA asks of normal text.
import { getContrastRatio, lighten, type Theme } from '@mui/material/styles';
import { buildAppTheme } from './appTheme';
import { toneText, type Tone } from './toneText';
import type { Row } from '../../api/answers';

type Styles = Record<string, Row | ((props: { theme: Theme }) => Row)>;
const overridesOf = (theme: Theme, component: 'MuiAlert' | 'MuiChip' | 'MuiFormLabel') =>
  (theme.components?.[component]?.styleOverrides ?? {}) as Styles;
const styleOf = (theme: Theme, component: 'MuiAlert' | 'MuiChip' | 'MuiFormLabel', slot: string): Record<string, Record<string, string>> => {
  const style = overridesOf(theme, component)[slot];
  return (typeof style === 'function' ? style({ theme }) : style) as Record<string, Record<string, string>>;
};
const keptTint = (theme: Theme, slot: string) =>
  styleOf(theme, 'MuiChip', slot)['&.MuiChip-filled.MuiChip-clickable:hover, &.MuiChip-filled.Mui-focusVisible'].backgroundColor;

const light = buildAppTheme('light');
const dark = buildAppTheme('dark');
// A filled field's grey under the pointer, the darker of its two: rgba(0, 0, 0, 0.09) on white.
const filledField = 'rgb(232, 232, 232)';

describe('the theme\'s text contrast', () => {
  const tones: Tone[] = ['danger', 'warning', 'safe'];
  it.each([light, dark].flatMap((theme) => tones.map((tone) => [theme.palette.mode, tone, theme] as const)))(
    'a %s figure in the %s tone reads on the paper',
    (_mode, tone, theme) => {
      expect(getContrastRatio(toneText(theme, tone), theme.palette.background.paper)).toBeGreaterThanOrEqual(4.5);
    },
  );

  it.each([
    ['the info alert', String(styleOf(light, 'MuiAlert', 'standardInfo').color), lighten(light.palette.info.light, 0.9)],
    ['the warning alert', String(styleOf(light, 'MuiAlert', 'standardWarning').color), lighten(light.palette.warning.light, 0.9)],
    ['a focused filled field\'s label', styleOf(light, 'MuiFormLabel', 'root')['&.Mui-focused:not(.Mui-error)'].color, filledField],
    ['a chosen "Present" chip, focused', String(styleOf(light, 'MuiChip', 'colorSuccess').color), keptTint(light, 'colorSuccess')],
    ['a chosen "Absent" chip, focused', String(styleOf(light, 'MuiChip', 'colorError').color), keptTint(light, 'colorError')],
    ['a chosen "Late" chip, focused', light.palette.getContrastText(keptTint(light, 'colorWarning')), keptTint(light, 'colorWarning')],
    ['a chosen "Excused" chip, focused', light.palette.info.contrastText, keptTint(light, 'colorInfo')],
    ['a chosen "Present" chip, focused, in the dark theme', String(styleOf(dark, 'MuiChip', 'colorSuccess').color), keptTint(dark, 'colorSuccess')],
    ['a "Warning" chip (a compliance check), filled', light.palette.warning.contrastText, light.palette.warning.main],
    ['a "Warning" chip in the dark theme', dark.palette.warning.contrastText, dark.palette.warning.main],
  ])('%s reads at 4.5:1', (_what, text, under) => {
    expect(getContrastRatio(text, under)).toBeGreaterThanOrEqual(4.5);
  });
});
