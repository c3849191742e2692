export { AssetsView as AssetsPage } from '../../modules/assets/AssetsView';
