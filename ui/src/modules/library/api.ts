import { libraryCreateBook, libraryCreateLoan, libraryDeleteBook, libraryDeleteLoan, libraryGetBooks, libraryGetLoans, libraryGetStats, libraryReturnLoan, libraryUpdateBook, type JsonObject, type LibraryStats } from '../../api/commands.generated';
import { envelopeOf, readAnything, readRecord, type Reader } from '../../api/answers';
import { readStoredRow, readStoredRows } from '../welfare/readers';
import { optional } from '../../api/call';

const readStats = readRecord as Reader<LibraryStats>;

export const getBooks = (filters?: JsonObject | null) => envelopeOf(libraryGetBooks({ filters: optional(filters) }), readStoredRows);
export const createBook = (input: JsonObject) => envelopeOf(libraryCreateBook({ input }), readStoredRow);
export const updateBook = (bookId: string, input: JsonObject) => envelopeOf(libraryUpdateBook({ bookId, input }), readStoredRow);
export const deleteBook = (bookId: string) => envelopeOf(libraryDeleteBook({ bookId }), readAnything);
export const getLoans = (filters?: JsonObject | null) => envelopeOf(libraryGetLoans({ filters: optional(filters) }), readStoredRows);
export const createLoan = (input: JsonObject) => envelopeOf(libraryCreateLoan({ input }), readStoredRow);
export const returnLoan = (loanId: string, fine?: number | null) => envelopeOf(libraryReturnLoan({ loanId, fine: optional(fine) }), readStoredRow);
export const deleteLoan = (loanId: string) => envelopeOf(libraryDeleteLoan({ loanId }), readAnything);
export const getLibraryStats = () => envelopeOf(libraryGetStats(), readStats);
