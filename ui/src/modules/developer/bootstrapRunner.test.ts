// @vitest-environment jsdom
import { runBootstrap, runModuleHooks } from './bootstrapRunner';
import { approveScript, isScriptApproved, revokeScriptApprovals } from './scriptApproval';
import { sha256Hex } from './sha256';
import type { Row } from '../../api/answers';

describe('runBootstrap', () => {
  beforeEach(() => {
    vi.spyOn(console, 'log').mockImplementation(() => {});
    vi.spyOn(console, 'error').mockImplementation(() => {});
  });
  afterEach(() => vi.restoreAllMocks());

  it('runs ready hooks in order with the same variables and no registration functions', () => {
    const variables = { school: 'Oak' };
    const seen: unknown[] = [];
    (globalThis as Row).__seen = seen;
    const result = runBootstrap('SQ.onReady((c) => __seen.push(["a", c])); SQ.onReady((c) => __seen.push(["b", c]));', variables);
    expect(result).toEqual({ ok: true });
    expect(seen.map((s) => (s as unknown[])[0])).toEqual(['a', 'b']);
    const context = (seen[0] as unknown[])[1] as Row;
    expect(context.variables).toBe(variables);
    expect(Object.keys(context)).toEqual(['variables', 'log']);
  });

  it('reports compile errors, thrown texts and failing hooks', () => {
    expect(runBootstrap('this is not code', {}).ok).toBe(false);
    expect(console.error).toHaveBeenCalledWith('[SQ Dev]', 'Bootstrap failed:', expect.any(String));
    expect(runBootstrap('throw "plain text"', {})).toEqual({ ok: false, error: 'plain text' });
    expect(runBootstrap('SQ.onReady(() => { throw new Error("hook broke"); })', {})).toEqual({ ok: false, error: 'hook broke' });
    expect(runBootstrap('SQ.onReady(42)', {}).ok).toBe(false);
  });

  it('runs in strict mode and treats an empty script as success', () => {
    expect(runBootstrap('undeclaredName = 1', {}).ok).toBe(false);
    expect(runBootstrap('', {})).toEqual({ ok: true });
  });

  it('reports a run superseded by a hook that starts another run', () => {
    (globalThis as Row).__rerun = () => runBootstrap('', {});
    expect(runBootstrap('SQ.onReady(() => __rerun()); SQ.onReady(() => {});', {})).toEqual({ ok: false, error: 'Bootstrap superseded' });
  });

  it('calls module hooks for the name and for "*", going on after a failure', () => {
    const calls: string[] = [];
    (globalThis as Row).__calls = calls;
    runBootstrap('SQ.onModule("fees", (c) => { __calls.push("fees"); c.log("hi"); }); SQ.onModule("*", () => { throw new Error("x"); }); SQ.onModule("*", () => __calls.push("any"));', {});
    runModuleHooks('fees', {});
    expect(calls).toEqual(['fees', 'any']);
    expect(console.log).toHaveBeenCalledWith('[SQ Dev]', '[fees]', 'hi');
    expect(console.error).toHaveBeenCalledWith('[SQ Dev]', 'Module hook failed (fees):', expect.any(Error));
    runModuleHooks('library', {});
    expect(calls).toEqual(['fees', 'any', 'any']);
  });
});

describe('script approval', () => {
  it('hashes with SHA-256', () => {
    expect(sha256Hex('')).toBe('e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855');
    expect(sha256Hex('abc')).toBe('ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad');
    expect(sha256Hex('é'.repeat(100))).toHaveLength(64);
  });

  it('approves only the exact text, per organisation', () => {
    expect(isScriptApproved('org1', 'SQ.log(1)')).toBe(false);
    approveScript('org1', 'SQ.log(1)');
    expect(isScriptApproved('org1', 'SQ.log(1)')).toBe(true);
    expect(isScriptApproved('org1', 'SQ.log(1) ')).toBe(false);
    expect(isScriptApproved('org2', 'SQ.log(1)')).toBe(false);
    expect(isScriptApproved('org2', '   ')).toBe(true);
    revokeScriptApprovals('org1');
    expect(isScriptApproved('org1', 'SQ.log(1)')).toBe(false);
  });
});
