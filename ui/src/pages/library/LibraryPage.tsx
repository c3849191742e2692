export { LibraryView as LibraryPage } from '../../modules/library/LibraryView';
