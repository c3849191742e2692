// Component defaults of the theme. Kept to what makes the pages look like one
// product: flat buttons, rounded cards, visible keyboard focus.
import type { Components, PaletteMode, Theme } from '@mui/material';
import { alphaOf, brand, gray, green, orange, red } from './colorScales';

export function componentsFor(mode: PaletteMode): Components<Omit<Theme, 'components'>> {
  const dark = mode === 'dark';
  // A solid ring of at least 3:1 against the page and the card around it.
  const ringColor = dark ? brand[300] : brand[700];
  const focusRing = { outline: `2px solid ${ringColor}`, outlineOffset: '2px' };
  // Inside the control where its container clips what lies outside (tab
  // strips scroll, table rows sit flush).
  const insetFocusRing = { outline: `2px solid ${ringColor}`, outlineOffset: '-2px' };
  const keptTint = '&.MuiChip-filled.MuiChip-clickable:hover, &.MuiChip-filled.Mui-focusVisible';
  return {
    MuiButtonBase: {
      defaultProps: { disableRipple: true, disableTouchRipple: true },
      styleOverrides: { root: { transition: 'all 100ms ease-in', '&.Mui-focusVisible': focusRing } },
    },
    MuiButton: {
      defaultProps: { disableElevation: true },
      styleOverrides: { root: { boxShadow: 'none', borderRadius: 8, textTransform: 'none', fontWeight: 600 } },
    },
    MuiIconButton: { styleOverrides: { root: { borderRadius: 8, boxShadow: 'none' } } },
    MuiToggleButtonGroup: { styleOverrides: { root: { borderRadius: 8 } } },
    MuiToggleButton: { styleOverrides: { root: { borderRadius: 8, textTransform: 'none', fontWeight: 500 } } },
    MuiTextField: { defaultProps: { variant: 'filled', size: 'medium' } },
    MuiFormControl: { defaultProps: { variant: 'filled' } },
    // The note under a locked field still has to be read (why it is locked).
    MuiFormHelperText: { styleOverrides: { root: ({ theme }) => ({ '&.Mui-disabled': { color: theme.palette.text.secondary } }) } },
    MuiList: { styleOverrides: { root: { padding: 0, display: 'flex', flexDirection: 'column', gap: 0 } } },
    MuiListItemIcon: { styleOverrides: { root: { minWidth: 0 } } },
    MuiListItemText: {
      styleOverrides: { primary: { fontSize: 14, fontWeight: 600 }, secondary: { fontSize: 12 } },
    },
    MuiListSubheader: {
      styleOverrides: { root: { backgroundColor: 'transparent', padding: '4px 8px', fontSize: 12, fontWeight: 500 } },
    },
    MuiChip: {
      defaultProps: { size: 'small' },
      styleOverrides: {
        root: { border: '1px solid', borderRadius: '999px', '& .MuiChip-label': { fontWeight: 600 } },
        colorDefault: dark
          ? { borderColor: gray[700], backgroundColor: gray[800], color: gray[300] }
          : { borderColor: gray[200], backgroundColor: gray[100], color: gray[500] },
        // A chosen chip keeps its tint under the pointer and the focus (the
        // ring shows the focus): the default darker fill would sink the
        // tinted text below a readable contrast.
        colorSuccess: dark
          ? { borderColor: green[800], backgroundColor: green[900], color: green[300], [keptTint]: { backgroundColor: green[800] } }
          : { borderColor: green[200], backgroundColor: green[50], color: green[500], [keptTint]: { backgroundColor: green[100] } },
        colorError: dark
          ? { borderColor: red[800], backgroundColor: red[900], color: red[200], [keptTint]: { backgroundColor: red[800] } }
          : { borderColor: red[100], backgroundColor: red[50], color: red[500], [keptTint]: { backgroundColor: red[100] } },
        colorWarning: ({ theme }) => ({ [keptTint]: { backgroundColor: theme.palette.warning.main } }),
        colorInfo: ({ theme }) => ({ [keptTint]: { backgroundColor: theme.palette.info.main } }),
        sizeSmall: { maxHeight: 20, fontSize: 12 },
      },
    },
    // The light theme's info and warning alerts write in a darker shade than
    // the one derived from their pale fill, which read below 4.5:1 on it.
    MuiAlert: {
      styleOverrides: {
        root: { borderRadius: 10 },
        standardInfo: dark ? {} : { color: brand[700] },
        standardWarning: dark ? {} : { color: orange[700] },
      },
    },
    // A focused field's label on the filled field's grey: the darker brand shade (the main one reads 4.3:1 there).
    MuiFormLabel: { styleOverrides: { root: { '&.Mui-focused:not(.Mui-error)': dark ? {} : { color: brand[700] } } } },
    MuiDialog: { styleOverrides: { paper: ({ theme }) => ({ borderRadius: 10, border: `1px solid ${theme.palette.divider}` }) } },
    // A spinner or bar that names nothing else is the page loading; bars
    // that show a share pass their own name.
    MuiCircularProgress: { defaultProps: { 'aria-label': 'Loading' } },
    MuiLinearProgress: {
      defaultProps: { 'aria-label': 'Loading' },
      styleOverrides: { root: { height: 8, borderRadius: 8, backgroundColor: dark ? gray[800] : gray[200] } },
    },
    MuiMenuItem: {
      styleOverrides: { root: { borderRadius: 6, padding: '6px 8px', '&.Mui-focusVisible': { backgroundColor: 'transparent', ...focusRing } } },
    },
    MuiMenu: {
      styleOverrides: {
        paper: ({ theme }) => ({
          marginTop: 4,
          borderRadius: 6,
          border: `1px solid ${theme.palette.divider}`,
          backgroundImage: 'none',
          backgroundColor: dark ? gray[900] : 'hsl(0, 0%, 100%)',
          boxShadow: dark
            ? 'hsla(220, 30%, 5%, 0.7) 0px 4px 16px 0px, hsla(220, 25%, 10%, 0.8) 0px 8px 16px -5px'
            : 'hsla(220, 30%, 5%, 0.07) 0px 4px 16px 0px, hsla(220, 25%, 10%, 0.07) 0px 8px 16px -5px',
        }),
        list: { gap: 0 },
      },
    },
    MuiLink: {
      defaultProps: { underline: 'none' },
      styleOverrides: {
        root: ({ theme }) => ({
          color: theme.palette.text.primary,
          fontWeight: 500,
          '&.Mui-focusVisible, &:focus-visible': { ...focusRing, outlineOffset: '4px', borderRadius: '2px' },
        }),
      },
    },
    MuiDrawer: { styleOverrides: { paper: ({ theme }) => ({ backgroundColor: theme.palette.background.default }) } },
    MuiTab: { styleOverrides: { root: { fontWeight: 600, '&.Mui-focusVisible': insetFocusRing } } },
    MuiTableRow: { styleOverrides: { root: { '&:focus-visible': insetFocusRing } } },
    MuiTableContainer: { styleOverrides: { root: { '&:focus-visible': insetFocusRing } } },
    MuiAccordion: {
      defaultProps: { elevation: 0, disableGutters: true },
      styleOverrides: {
        root: ({ theme }) => ({
          padding: 4,
          backgroundColor: theme.palette.background.default,
          border: `1px solid ${theme.palette.divider}`,
          '&:first-of-type': { borderTopLeftRadius: 6, borderTopRightRadius: 6 },
          '&:last-of-type': { borderBottomLeftRadius: 6, borderBottomRightRadius: 6 },
        }),
      },
    },
    MuiAccordionSummary: { styleOverrides: { root: { '&:hover': { backgroundColor: dark ? gray[800] : gray[50] } } } },
    MuiAccordionDetails: { styleOverrides: { root: { marginBottom: 20, border: 'none' } } },
    MuiPaper: {
      defaultProps: { elevation: 0 },
      styleOverrides: {
        root: ({ theme }) => ({
          backgroundImage: 'none',
          borderRadius: 6,
          transition: 'box-shadow 160ms ease, transform 160ms ease, border-color 160ms ease',
          '&.MuiCard-root': {
            border: `1px solid ${dark ? alphaOf(gray[800], 0.35) : alphaOf(gray[200], 0.9)}`,
            boxShadow: dark ? '0 12px 34px rgba(0, 0, 0, 0.35)' : '0 10px 30px rgba(16, 24, 40, 0.08)',
            backgroundColor: theme.palette.background.paper,
          },
        }),
      },
    },
    MuiCard: { styleOverrides: { root: { padding: 16, gap: 16 } } },
    MuiCardContent: { styleOverrides: { root: { padding: 0, '&:last-child': { paddingBottom: 0 } } } },
    MuiCardHeader: { styleOverrides: { root: { padding: 0 } } },
    MuiCardActions: { styleOverrides: { root: { padding: 0 } } },
    MuiTablePagination: {
      styleOverrides: {
        actions: { display: 'flex', gap: 8, marginRight: 6, '& .MuiIconButton-root': { minWidth: 0, width: 36, height: 36 } },
      },
    },
    MuiSvgIcon: { defaultProps: { fontSize: 'small' } },
  };
}
