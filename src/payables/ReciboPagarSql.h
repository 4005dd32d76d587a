#pragma once

#include <QString>

// The statements of the supplier payment receipt. Every one reads the titles
// from key list 0 of TALDA.CLAUSULA_IN, which the list fills with the
// selected titles before printing.
namespace payables::sql {

// One row per selected title of a permitted company, with its payee (the
// client when the title names one, else the supplier) and its company,
// ordered so that the titles of one payee, company and settled state follow
// each other.
QString reciboTitulos();

// One row per payment, invoice payment, reversal leg and numeric abatement
// occurrence of the selected titles, by date. ORIGEM: "P" payment, "F"
// invoice payment, "E" reversal (the reversed movement positive, the
// generated one negative), "O" occurrence. With LISTA_VALOR_LIQUIDADO other
// than "N" the rows are instead the payment transactions of key lists 12 and
// 99 of the selected titles, read as payments ("P").
QString reciboPagamentos();

// The company of a title, as the receipt's header prints it, with its CNPJ
// (or CPF) and state registration formatted.
QString reciboEmpresa();

// The latest day the title was paid by a supplier-paying write-off type,
// among the same rows as reciboPagamentos for LISTA_VALOR_LIQUIDADO.
QString reciboUltimoPagamento();

}  // namespace payables::sql
