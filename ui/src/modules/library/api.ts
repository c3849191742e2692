import { call, optional, type Json } from '../../api/call';

export const getBooks = (filters?: Json | null) => call('library_get_books_cmd', { filters: optional(filters) });
export const createBook = (input: Json) => call('library_create_book_cmd', { input });
export const updateBook = (bookId: string, input: Json) => call('library_update_book_cmd', { bookId, input });
export const deleteBook = (bookId: string) => call('library_delete_book_cmd', { bookId });
export const getLoans = (filters?: Json | null) => call('library_get_loans_cmd', { filters: optional(filters) });
export const createLoan = (input: Json) => call('library_create_loan_cmd', { input });
export const returnLoan = (loanId: string, fine?: number | null) => call('library_return_loan_cmd', { loanId, fine: optional(fine) });
export const deleteLoan = (loanId: string) => call('library_delete_loan_cmd', { loanId });
export const getLibraryStats = () => call('library_get_stats_cmd', {});
