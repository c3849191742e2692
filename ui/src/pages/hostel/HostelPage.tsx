export { HostelView as HostelPage } from '../../modules/hostel/HostelView';
