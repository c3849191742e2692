import { libraryCreateBook, libraryCreateLoan, libraryDeleteBook, libraryDeleteLoan, libraryGetBooks, libraryGetLoans, libraryGetStats, libraryReturnLoan, libraryUpdateBook, type JsonObject, type LibraryStats, type StoredDocument } from '../../api/commands.generated';
import { envelopeOf, readAnything, readDocument, readListOf, readRecord, type Reader } from '../../api/answers';
import { optional } from '../../api/call';

const readDocuments = readListOf(readDocument<StoredDocument>);
const readStats = readRecord as Reader<LibraryStats>;

export const getBooks = (filters?: JsonObject | null) => envelopeOf(libraryGetBooks({ filters: optional(filters) }), readDocuments);
export const createBook = (input: JsonObject) => envelopeOf(libraryCreateBook({ input }), readDocument<StoredDocument>);
export const updateBook = (bookId: string, input: JsonObject) => envelopeOf(libraryUpdateBook({ bookId, input }), readDocument<StoredDocument>);
export const deleteBook = (bookId: string) => envelopeOf(libraryDeleteBook({ bookId }), readAnything);
export const getLoans = (filters?: JsonObject | null) => envelopeOf(libraryGetLoans({ filters: optional(filters) }), readDocuments);
export const createLoan = (input: JsonObject) => envelopeOf(libraryCreateLoan({ input }), readDocument<StoredDocument>);
export const returnLoan = (loanId: string, fine?: number | null) => envelopeOf(libraryReturnLoan({ loanId, fine: optional(fine) }), readDocument<StoredDocument>);
export const deleteLoan = (loanId: string) => envelopeOf(libraryDeleteLoan({ loanId }), readAnything);
export const getLibraryStats = () => envelopeOf(libraryGetStats(), readStats);
