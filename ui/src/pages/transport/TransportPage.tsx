export { TransportView as TransportPage } from '../../modules/transport/TransportView';
