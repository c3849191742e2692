// One pupil's status on the register as a radio group: a single Tab stop (the
// chosen status), the arrow keys move to the next or previous status and
// choose it, Home and End the first and the last; Space or Enter chooses the
// focused one, as a click does.
import { Chip, Stack, type ChipProps } from '@mui/material';
import { useRef, type KeyboardEvent } from 'react';

export type StatusChoice = readonly [status: string, label: string, colour: ChipProps['color']];

export interface StatusRadioGroupProps {
  /** The group's name, as "Status of Ada Moyo". */
  label: string;
  statuses: readonly StatusChoice[];
  value: string;
  onChange: (status: string) => void;
}

const steps: Readonly<Record<string, number>> = { ArrowRight: 1, ArrowDown: 1, ArrowLeft: -1, ArrowUp: -1 };

export function StatusRadioGroup({ label, statuses, value, onChange }: StatusRadioGroupProps) {
  const chips = useRef<(HTMLDivElement | null)[]>([]);
  const chosen = statuses.findIndex(([status]) => status === value);
  const tabStop = chosen >= 0 ? chosen : 0;

  const move = (event: KeyboardEvent<HTMLDivElement>) => {
    const at = chips.current.indexOf(event.target as HTMLDivElement);
    if (at < 0) return;
    const last = statuses.length - 1;
    const to = event.key in steps ? (at + steps[event.key] + statuses.length) % statuses.length : event.key === 'Home' ? 0 : event.key === 'End' ? last : null;
    if (to === null) return;
    event.preventDefault();
    chips.current[to]?.focus();
    onChange(statuses[to][0]);
  };

  return (
    <Stack direction="row" flexWrap="wrap" useFlexGap gap={0.5} role="radiogroup" aria-label={label} onKeyDown={move}>
      {statuses.map(([status, shown, colour], index) => (
        <Chip
          key={status}
          ref={(chip: HTMLDivElement | null) => {
            chips.current[index] = chip;
          }}
          size="small"
          label={shown}
          // The theme tints every coloured chip, so only the chosen one takes its colour.
          color={status === value ? colour : 'default'}
          role="radio"
          aria-checked={status === value}
          tabIndex={index === tabStop ? 0 : -1}
          variant={status === value ? 'filled' : 'outlined'}
          onClick={() => onChange(status)}
        />
      ))}
    </Stack>
  );
}
