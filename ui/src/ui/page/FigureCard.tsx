// A figure card of the money views: a caption, the value, and a line under it;
// the grid that lays them out; a titled panel.
import { Box, Card, CardContent, Typography } from '@mui/material';
import { createContext, useContext, type ReactNode } from 'react';
import { FigurePlaceholder } from '../feedback/LoadingPlaceholder';
import { toneText, type Tone } from '../theme/toneText';

export type FigureTone = Tone | undefined;

export interface FigureCardProps {
  label: string;
  value: ReactNode;
  caption?: ReactNode;
  tone?: FigureTone;
}

// Set by a grid whose figures are still loading, so its cards need no flag each.
const FiguresLoading = createContext(false);

export function FigureCard({ label, value, caption, tone }: FigureCardProps) {
  const loading = useContext(FiguresLoading);
  return (
    <Card variant="outlined" sx={{ height: '100%' }} role="group" aria-label={label}>
      <CardContent>
        <Typography variant="caption" color="text.secondary">{label}</Typography>
        <Typography variant="h5" fontWeight={800} sx={{ color: tone && !loading ? (theme) => toneText(theme, tone) : undefined, fontSize: { xs: '1.05rem', md: '1.5rem' }, overflowWrap: 'break-word' }}>
          {loading ? <FigurePlaceholder label={label} width={96} /> : value}
        </Typography>
        {caption && !loading && <Typography variant="body2" color="text.secondary" component="div">{caption}</Typography>}
      </CardContent>
    </Card>
  );
}

/** Cards side by side: two on a phone, up to four on a wide window; `loading` shows each card's placeholder. */
export function FigureGrid({ children, columns = 4, loading = false }: { children: ReactNode; columns?: number; loading?: boolean }) {
  return (
    <FiguresLoading.Provider value={loading}>
      <Box sx={{ display: 'grid', gap: 1.5, mb: 2, gridTemplateColumns: { xs: 'repeat(auto-fill, minmax(150px, 1fr))', md: `repeat(${columns}, minmax(0, 1fr))` } }}>
        {children}
      </Box>
    </FiguresLoading.Provider>
  );
}

/** A titled block of a finance view. */
export function Panel({ title, action, children }: { title: string; action?: ReactNode; children: ReactNode }) {
  return (
    <Card variant="outlined" sx={{ height: '100%' }}>
      <CardContent>
        <Typography variant="subtitle1" fontWeight={700} component="h3" sx={{ mb: 1, display: 'flex', alignItems: 'center', gap: 1, justifyContent: 'space-between' }}>
          {title}
          {action}
        </Typography>
        {children}
      </CardContent>
    </Card>
  );
}
