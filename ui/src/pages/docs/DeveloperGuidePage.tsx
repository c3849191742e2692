import ExpandMore from '@mui/icons-material/ExpandMore';
import { Accordion, AccordionDetails, AccordionSummary, Alert, Box, Button, Chip, Container, Stack, Typography } from '@mui/material';
import { Link as RouterLink } from 'react-router';
import { CodePanel } from '../../modules/docs/CodePanel';
import { DocCard } from '../../modules/docs/DocCard';

const json = (value: unknown) => JSON.stringify(value, null, 2);

const examples: { anchor?: string; heading: string; lead: string; chips: string[]; code: string; language: 'json' | 'handlebars'; tip?: string }[] = [
  {
    anchor: 'examples', heading: 'Example: `ui/theme.json`', lead: 'Sets the brand, colours, shape and type of your organisation.',
    chips: ['Theme config', 'JSON highlighted'], language: 'json',
    code: json({ brand: { name: 'Starling Oak', logoUrl: '/logo.png' }, palette: { primary: '#0AA775', secondary: '#1976d2' }, shape: { borderRadius: 12 }, typography: { fontFamily: 'Inter, system-ui, sans-serif' } }),
    tip: 'Change a few keys at a time, then save and refresh.',
  },
  {
    heading: 'Example: `ui/navigation.json`', lead: 'Adds or hides menu entries for your organisation.',
    chips: ['Navigation map', 'JSON highlighted'], language: 'json',
    code: json({ sections: [{ id: 'system', title: 'System', items: [{ id: 'dev', title: 'Developer Overrides', path: '/admin/dev', enabled: true }] }] }),
    tip: "Each item's path must match a real route; enabled controls visibility, and the menu still filters by role and assigned modules.",
  },
  {
    heading: 'Example: `ui/dashboard.layout.json`', lead: 'Chooses which cards the dashboard shows.',
    chips: ['Dashboard layout', 'JSON highlighted'], language: 'json',
    code: json({ cards: { stats: true, quickNavigation: true, topRef: true } }),
  },
  {
    heading: 'Example: Handlebars templates (`templates/*.hbs`)', lead: 'Shapes documents and messages with placeholders.',
    chips: ['Template', 'Handlebars highlighted'], language: 'handlebars',
    code: '<h1>Invoice {{invoice.number}}</h1>\n<p>Customer: {{customer.name}}</p>\n<p>Total: {{invoice.total}}</p>',
    tip: 'Broken template syntax can stop that template from rendering.',
  },
  {
    heading: 'Example: workflows (`workflows/*.json`)', lead: 'Workflows hold rules such as approvals by amount or role.',
    chips: [], language: 'json',
    code: json({ invoiceApproval: { rules: [{ id: 'highAmount', when: { gt: ['amount', 5000] }, requireRole: 'FinanceManager' }] } }),
  },
];

const topics: [string, string][] = [
  ['Where to edit', '#where-to-edit'], ['File types', '#file-types'], ['Config examples', '#examples'],
  ['Validation & safety', '#validation-safety'], ['Troubleshooting', '#troubleshooting'],
];

/** Headings name files in back-ticks; those parts are shown as code. */
const withCode = (text: string) =>
  text.split('`').map((part, i) => (i % 2 === 1 ? <Box component="code" key={i} sx={{ fontFamily: 'monospace' }}>{part}</Box> : part));

const bullets = (items: string[]) => (
  <Box component="ul" sx={{ pl: 3, my: 0.5 }}>
    {items.map((item) => <li key={item}><Typography variant="body2">{item}</Typography></li>)}
  </Box>
);

export function DeveloperGuidePage() {
  return (
    <Container maxWidth="lg" sx={{ py: { xs: 3, md: 5 } }}>
      <Stack spacing={3}>
        <DocCard sx={{ background: 'linear-gradient(135deg, rgba(25,118,210,0.12), rgba(255,255,255,0.6) 60%)' }}>
          <Stack direction="row" gap={1} flexWrap="wrap" sx={{ mb: 2 }}>
            <Chip label="Developer Guide" color="primary" />
            <Chip label="Security-aware" variant="outlined" />
            <Chip label="Override-driven customization" variant="outlined" />
          </Stack>
          <Typography variant="h3" component="h1" fontWeight={900}>Customize safely, ship faster</Typography>
          <Typography color="text.secondary" sx={{ mt: 1 }}>
            Customise per-company UI, templates and workflows with the built-in Overrides Editor.
          </Typography>
          <Button component={RouterLink} to="/docs/users" variant="contained" sx={{ mt: 2.5 }}>Open User Tutorials</Button>
          <Alert severity="info" sx={{ mt: 2.5 }}>
            Access the Overrides Editor manually from the developer route. This guide focuses on safe usage patterns and examples.
          </Alert>
        </DocCard>

        <Box sx={{ display: 'grid', gap: 3, gridTemplateColumns: { xs: '1fr', md: '1fr 1fr' } }}>
          <DocCard title="Quick start checklist">
            <Box component="ol" sx={{ pl: 3, my: 0 }}>
              <li><Typography variant="body2">Pick the file in the tree.</Typography></li>
              <li><Typography variant="body2">Edit it and validate.</Typography></li>
              <li><Typography variant="body2">Save and verify the affected behaviour.</Typography></li>
            </Box>
          </DocCard>
          <DocCard title="Capability overview">
            {['- A code editor with syntax-aware editing and tabs', '- A tree file explorer', '- JSON formatting and validation feedback', "- A sandboxed terminal for the company's override files"].map((line) => (
              <Typography key={line} variant="body2">{line}</Typography>
            ))}
          </DocCard>
        </Box>

        <DocCard title="Popular developer topics">
          <Stack direction="row" gap={1} flexWrap="wrap">
            {topics.map(([label, href]) => <Button key={label} href={href} size="small" variant="outlined">{label}</Button>)}
          </Stack>
        </DocCard>

        <DocCard anchor="where-to-edit" title="Where to edit">
          {bullets(['The developer route needs the right role.', 'Changes apply only to your own organisation (company).'])}
        </DocCard>
        <DocCard title="File browser and editor controls">
          <Typography variant="body2">Folders and files sit in a tree on the left; open files appear as tabs.</Typography>
          <Typography variant="subtitle2" fontWeight={700} sx={{ mt: 1.5 }}>Common actions</Typography>
          {bullets(['Open a file from the tree.', '“Format” tidies JSON.', '“Save” writes the active file.', '“Save All” writes every modified tab.', 'Delete an override to return to the default.'])}
        </DocCard>
        <DocCard anchor="file-types" title="What you can modify (file types)">
          {bullets([
            'ui/*.json — theming, navigation structure, dashboard layout',
            'templates/**/*.hbs — UI and e-mail templates in Handlebars',
            'workflows/*.json — workflow rules',
            '.txt and other plain text — shown as plain text',
          ])}
          <Typography variant="body2" color="text.secondary">Only the parts of the application that read an override change.</Typography>
        </DocCard>
        {examples.map((example) => (
          <DocCard key={example.heading} anchor={example.anchor} title={withCode(example.heading)}>
            <Typography variant="body2" sx={{ mb: 1 }}>{example.lead}</Typography>
            {example.chips.length > 0 && (
              <Stack direction="row" gap={1} sx={{ mb: 1.5 }}>{example.chips.map((chip) => <Chip key={chip} label={chip} variant="outlined" />)}</Stack>
            )}
            <CodePanel code={example.code} language={example.language} />
            {example.tip && <Typography variant="caption" color="text.secondary" component="p" sx={{ mt: 1 }}>Tip: {example.tip}</Typography>}
          </DocCard>
        ))}
        <DocCard anchor="validation-safety" title="Validation and safety">
          {bullets(['JSON files are checked on save; invalid JSON is not saved.', "The terminal, where enabled, is sandboxed to your company's override files and is not a place for secrets."])}
        </DocCard>
        <DocCard title="Editing workflow (recommended)">
          <Box component="ol" sx={{ pl: 3, my: 0 }}>
            <li><Typography variant="body2">Pick the file: start with ui/theme.json or ui/navigation.json.</Typography></li>
            <li><Typography variant="body2"><strong>Format</strong> the JSON.</Typography></li>
            <li><Typography variant="body2"><strong>Save</strong> or <strong>Save All</strong>, and fix any validation errors.</Typography></li>
            <li><Typography variant="body2">Refresh and check the result.</Typography></li>
            <li><Typography variant="body2">Delete the override to fall back to the default.</Typography></li>
          </Box>
        </DocCard>
        <DocCard anchor="troubleshooting" title="Troubleshooting">
          {bullets(['Save, then refresh the page.', 'Fix JSON syntax errors and save again.', 'Re-create a deleted override if the default is not what you expect.'])}
        </DocCard>

        <Accordion>
          <AccordionSummary expandIcon={<ExpandMore />}><Typography fontWeight={700}>Developer FAQ</Typography></AccordionSummary>
          <AccordionDetails>
            {[
              ['Why are my changes not visible?', 'Save the file, then refresh; only the parts of the application that read that override change.'],
              ['Can I use terminal commands freely?', 'No: the terminal is sandboxed and limited to inspecting your company override files.'],
              ['What is the safest way to roll out changes?', 'Change a few keys at a time, verify each change, and keep the default one delete away.'],
            ].map(([q, a]) => (
              <Box key={q} sx={{ mb: 1.5 }}>
                <Typography variant="body2" fontWeight={700}>{q}</Typography>
                <Typography variant="body2" color="text.secondary">{a}</Typography>
              </Box>
            ))}
          </AccordionDetails>
        </Accordion>
      </Stack>
    </Container>
  );
}
