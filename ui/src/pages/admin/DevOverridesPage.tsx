export { DevOverridesView as DevOverridesPage } from '../../modules/overrides/DevOverridesView';
