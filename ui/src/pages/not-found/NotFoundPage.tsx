export { NotFoundView as NotFoundPage } from '../../modules/errors/NotFoundView';
