import { fireEvent, screen, waitFor } from '@testing-library/react';
import { useDataChanges } from '../../ui/data/DataChanges';
import { installFakeBridge } from '../../test/fakeBridge';
import { renderPage as render } from '../../test/renderPage';
import { DeveloperSettingsProvider, useDeveloperSettings } from './DeveloperSettingsProvider';
import { approveScript, SCRIPT_AWAITS_APPROVAL } from './scriptApproval';
import type { Row } from '../../api/answers';

const script = 'globalThis.__bootRuns = (globalThis.__bootRuns ?? 0) + 1;';

function Probe() {
  const { lastError, scriptAwaitingApproval, loading } = useDeveloperSettings();
  const { reportChange } = useDataChanges();
  return (
    <>
      <div>{loading ? 'loading' : `${lastError ?? 'no error'}|${scriptAwaitingApproval === null ? 'none' : 'waiting'}`}</div>
      <button type="button" onClick={reportChange}>change elsewhere</button>
    </>
  );
}

function renderWith(settings: Row) {
  const bridge = installFakeBridge({
    developer_get_settings_cmd: () => ({ success: true, data: settings }),
    overrides_resolve_or_default_cmd: () => ({ success: true, data: { content: '{"primaryColor":"#123456"}', source: 'override' } }),
  });
  render(<DeveloperSettingsProvider companyId="org1"><Probe /></DeveloperSettingsProvider>);
  return bridge;
}

describe('DeveloperSettingsProvider', () => {
  beforeEach(() => {
    (globalThis as Row).__bootRuns = 0;
    document.documentElement.style.removeProperty('--sq-primary');
  });
  afterEach(() => delete window.webkit);

  it('holds back a script this device has not approved', async () => {
    const bridge = renderWith({ devModeEnabled: true, bootstrapScript: script, variables: {} });
    await screen.findByText(`${SCRIPT_AWAITS_APPROVAL}|waiting`);
    expect((globalThis as Row).__bootRuns).toBe(0);
    expect(bridge.calls.map((c) => c.command)).toEqual(['developer_get_settings_cmd']);
  });

  it('runs an approved script and applies the override colour', async () => {
    approveScript('org1', script);
    const bridge = renderWith({ devModeEnabled: true, bootstrapScript: script, variables: {} });
    await screen.findByText('no error|none');
    await waitFor(() => expect(document.documentElement.style.getPropertyValue('--sq-primary')).toBe('#123456'));
    expect((globalThis as Row).__bootRuns).toBe(1);
    expect(bridge.calls[1]).toEqual({
      command: 'overrides_resolve_or_default_cmd',
      args: { path: 'ui/theme.json', defaultContent: '{\n  "primaryColor": ""\n}' },
    });
  });

  it('reads the settings again after a change elsewhere but runs the same script only once', async () => {
    approveScript('org1', script);
    const bridge = renderWith({ devModeEnabled: true, bootstrapScript: script, variables: { term: 'T1' } });
    await screen.findByText('no error|none');
    fireEvent.click(screen.getByText('change elsewhere'));
    await waitFor(() => expect(bridge.calls.filter((c) => c.command === 'developer_get_settings_cmd')).toHaveLength(2));
    await screen.findByText('no error|none');
    expect((globalThis as Row).__bootRuns).toBe(1);
  });

  it('runs nothing with developer mode off, and reports a failed load', async () => {
    approveScript('org1', script);
    renderWith({ devModeEnabled: false, bootstrapScript: script });
    await screen.findByText('no error|none');
    expect((globalThis as Row).__bootRuns).toBe(0);
    delete window.webkit;
    installFakeBridge({ developer_get_settings_cmd: () => ({ success: false }) });
    render(<DeveloperSettingsProvider companyId="org1"><Probe /></DeveloperSettingsProvider>);
    await screen.findByText('Failed to load developer settings|none');
  });
});
