/*
 * Builds three constant Oracle queries that read no application table: their rows are spelled out
 * as SELECTs from DUAL, so changing a list means changing this text. The functions take no
 * arguments, keep no state and can be called in any order; running the SQL is left to the caller.
 * Two of them join one SELECT per row with UNION ALL, which neither sorts nor drops duplicates, so
 * a code entered twice would show up twice. The third yields a single row whose values are marker
 * texts.
 */
#include "payment/ConsultasFixas.h"

namespace payment {

// The GPS payment codes of the Guia da Previdência Social, by the document
// that identifies the payer.
QString SqlTipoDocUnb() {
    // The adjacent literals are joined into one string, and the space that opens each piece keeps
    // DUAL apart from the UNION or ORDER that follows. The aliases are in double quotes, so a
    // reader must ask for "Código" with that exact case and accent. ORDER BY 3 sorts by the third
    // column, which is text: type '1' (DEBCAD) comes first and type '9' last, although the SELECTs
    // begin with the '7' rows. Within one type the order is not fixed. A new row must keep the
    // three columns in the same order and types: number, text, text.
    return QStringLiteral(
    " SELECT /*PRG #6018 */ 1007 \"Código\", 'Contribuinte Individual - Recolhimento Mensal - NIT/PIS/PASEP' \"Descrição\", '7' \"Tipo documento\" FROM DUAL"
    " UNION ALL SELECT 1104 \"Código\", 'Contribuinte Individual - Recolhimento Trimestral - NIT/PIS/PASEP' \"Descrição\", '7' \"Tipo documento\" FROM DUAL"
    " UNION ALL SELECT 1120 \"Código\", 'Contribuinte Individual - Recolhimento Mensal - Com dedução de 45% - NIT/PIS/PASEP' \"Descrição\", '7' \"Tipo documento\" FROM DUAL"
    " UNION ALL SELECT 1147 \"Código\", 'Contribuinte Individual - Recolhimento Trimestral - Com dedução de 45% - NIT/PIS/PASEP' \"Descrição\", '7' \"Tipo documento\" FROM DUAL"
    " UNION ALL SELECT 1406 \"Código\", 'Facultativo - Recolhimento Mensal - NIT/PIS/PASEP' \"Descrição\", '7' \"Tipo documento\" FROM DUAL"
    " UNION ALL SELECT 1457 \"Código\", 'Facultativo - Recolhimento Trimestral - NIT/PIS/PASEP' \"Descrição\", '7' \"Tipo documento\" FROM DUAL"
    " UNION ALL SELECT 1503 \"Código\", 'Segurado Especial - Recolhimento Mensal - NIT/PIS/PASEP' \"Descrição\", '7' \"Tipo documento\" FROM DUAL"
    " UNION ALL SELECT 1554 \"Código\", 'Segurado Especial - Recolhimento Trimestral - NIT/PIS/PASEP' \"Descrição\", '7' \"Tipo documento\" FROM DUAL"
    " UNION ALL SELECT 1600 \"Código\", 'Empregado Doméstico - Recolhimento Mensal - NIT/PIS/PASEP' \"Descrição\", '7' \"Tipo documento\" FROM DUAL"
    " UNION ALL SELECT 1651 \"Código\", 'Empregado Doméstico - Recolhimento Trimestral - NIT/PIS/PASEP' \"Descrição\", '7' \"Tipo documento\" FROM DUAL"
    " UNION ALL SELECT 1708 \"Código\", 'Reclamatória Trabalhista - NIT/PIS/PASEP' \"Descrição\", '7' \"Tipo documento\" FROM DUAL"
    " UNION ALL SELECT 6467 \"Código\", 'Contribuinte Individual - Recolhimento Complementar - NIT/PIS/PASEP' \"Descrição\", '7' \"Tipo documento\" FROM DUAL"
    " UNION ALL SELECT 1201 \"Código\", 'Contribuinte Individual - Recolhimento Mensal - DEBCAD (Preenchimento exclusivo pelo INSS)' \"Descrição\", '1' \"Tipo documento\" FROM DUAL"
    " UNION ALL SELECT 3204 \"Código\", 'Parcelamento de Débito - DEBCAD (Preenchimento exclusivo pelo INSS)' \"Descrição\", '1' \"Tipo documento\" FROM DUAL"
    " UNION ALL SELECT 4006 \"Código\", 'Pagamento de Débito DEBCAD (Preenchimento exclusivo pelo INSS)' \"Descrição\", '1' \"Tipo documento\" FROM DUAL"
    " UNION ALL SELECT 6440 \"Código\", 'Reembolso de Benefício - DEBCAD (Preenchimento exclusivo pelo INSS)' \"Descrição\", '1' \"Tipo documento\" FROM DUAL"
    " UNION ALL SELECT 2003 \"Código\", 'Empresas Optantes pelo SIMPLES - CNPJ' \"Descrição\", '3' \"Tipo documento\" FROM DUAL"
    " UNION ALL SELECT 2011 \"Código\", 'Empresas Optantes pelo SIMPLES - Recolhimento sobre Reclamatória Trabalhista - CNPJ' \"Descrição\", '3' \"Tipo documento\" FROM DUAL"
    " UNION ALL SELECT 2020 \"Código\", 'Empresas Optantes pelo SIMPLES - Contribuição Retida sobre NF/Fatura - CNPJ' \"Descrição\", '3' \"Tipo documento\" FROM DUAL"
    " UNION ALL SELECT 2100 \"Código\", 'Empresas em Geral CNPJ' \"Descrição\", '3' \"Tipo documento\" FROM DUAL"
    " UNION ALL SELECT 2119 \"Código\", 'Empresas em Geral - CNPJ - Recolhimento exclusivo para Outras Entidades' \"Descrição\", '3' \"Tipo documento\" FROM DUAL"
    " UNION ALL SELECT 2305 \"Código\", 'Entidades Filantrópicas com Isenção Total ou Parcial - CNPJ' \"Descrição\", '3' \"Tipo documento\" FROM DUAL"
    " UNION ALL SELECT 2402 \"Código\", 'Órgãos do Poder Público - CNPJ' \"Descrição\", '3' \"Tipo documento\" FROM DUAL"
    " UNION ALL SELECT 2437 \"Código\", 'Órgãos do Poder Público - CNPJ - Recolhimento sobre Aquisição de Produto Rural' \"Descrição\", '3' \"Tipo documento\" FROM DUAL"
    " UNION ALL SELECT 2445 \"Código\", 'Órgãos do Poder Público - CNPJ - Recolhimento sobre Transportador Autônomo' \"Descrição\", '3' \"Tipo documento\" FROM DUAL"
    " UNION ALL SELECT 2500 \"Código\", 'Recolhimento sobre Receita de Espetáculo Desportivo - CNPJ' \"Descrição\", '3' \"Tipo documento\" FROM DUAL"
    " UNION ALL SELECT 2607 \"Código\", 'Comercialização da Produção Rural - CNPJ' \"Descrição\", '3' \"Tipo documento\" FROM DUAL"
    " UNION ALL SELECT 2615 \"Código\", 'Comercialização da Produção Rural - CNPJ - Recolhimento exclusivo para o SENAR' \"Descrição\", '3' \"Tipo documento\" FROM DUAL"
    " UNION ALL SELECT 2631 \"Código\", 'Contribuição Retida sobre NF/Fatura da Empresa Prestadora de Serviço - CNPJ' \"Descrição\", '3' \"Tipo documento\" FROM DUAL"
    " UNION ALL SELECT 2640 \"Código\", 'Contribuição Retida sobre NF/Fatura da Prestadora de Serviço - CNPJ (Órgão do Poder Público)' \"Descrição\", '3' \"Tipo documento\" FROM DUAL"
    " UNION ALL SELECT 2909 \"Código\", 'Reclamatória Trabalhista - CNPJ' \"Descrição\", '3' \"Tipo documento\" FROM DUAL"
    " UNION ALL SELECT 2917 \"Código\", 'Reclamatória Trabalhista - CNPJ - Recolhimento exclusivo para Outras Entidades' \"Descrição\", '3' \"Tipo documento\" FROM DUAL"
    " UNION ALL SELECT 3000 \"Código\", 'ACAL - CNPJ' \"Descrição\", '3' \"Tipo documento\" FROM DUAL"
    " UNION ALL SELECT 4103 \"Código\", 'Pagamento de Débito Administrativo - CNPJ' \"Descrição\", '3' \"Tipo documento\" FROM DUAL"
    " UNION ALL SELECT 4316 \"Código\", 'Parcelamento de Débito - CNPJ' \"Descrição\", '3' \"Tipo documento\" FROM DUAL"
    " UNION ALL SELECT 5037 \"Código\", 'Parcelamento Especial - CNPJ' \"Descrição\", '3' \"Tipo documento\" FROM DUAL"
    " UNION ALL SELECT 5045 \"Código\", 'Parcelamento Especial - Outras Entidades - CNPJ' \"Descrição\", '3' \"Tipo documento\" FROM DUAL"
    " UNION ALL SELECT 5053 \"Código\", 'Parcelamento de Contribuições Retidas - CNPJ' \"Descrição\", '3' \"Tipo documento\" FROM DUAL"
    " UNION ALL SELECT 5061 \"Código\", 'Parcelamento de Órgãos do Poder Público - CNPJ' \"Descrição\", '3' \"Tipo documento\" FROM DUAL"
    " UNION ALL SELECT 5088 \"Código\", 'Parcelamento de Entidades Filantrópicas - CNPJ' \"Descrição\", '3' \"Tipo documento\" FROM DUAL"
    " UNION ALL SELECT 5096 \"Código\", 'Parcelamento da Comercialização da Produção Rural - CNPJ' \"Descrição\", '3' \"Tipo documento\" FROM DUAL"
    " UNION ALL SELECT 5100 \"Código\", 'Parcelamento de Espetáculo Desportivo - CNPJ' \"Descrição\", '3' \"Tipo documento\" FROM DUAL"
    " UNION ALL SELECT 5118 \"Código\", 'Parcelamento de Reclamatória Trabalhista - CNPJ' \"Descrição\", '3' \"Tipo documento\" FROM DUAL"
    " UNION ALL SELECT 5126 \"Código\", 'Reparcelamento de Débito - CNPJ' \"Descrição\", '3' \"Tipo documento\" FROM DUAL"
    " UNION ALL SELECT 5134 \"Código\", 'Parcelamento de Débito Simplificado - CNPJ' \"Descrição\", '3' \"Tipo documento\" FROM DUAL"
    " UNION ALL SELECT 6408 \"Código\", 'Recolhimento de Débito Complementar - CNPJ' \"Descrição\", '3' \"Tipo documento\" FROM DUAL"
    " UNION ALL SELECT 2208 \"Código\", 'Empresas em Geral CEI' \"Descrição\", '6' \"Tipo documento\" FROM DUAL"
    " UNION ALL SELECT 2216 \"Código\", 'Empresas em Geral - CEI - Recolhimento exclusivo para Outras Entidades' \"Descrição\", '6' \"Tipo documento\" FROM DUAL"
    " UNION ALL SELECT 2321 \"Código\", 'Entidades Filantrópicas com Isenção Total ou Parcial - CEI' \"Descrição\", '6' \"Tipo documento\" FROM DUAL"
    " UNION ALL SELECT 2429 \"Código\", 'Órgãos do Poder Público - CEI' \"Descrição\", '6' \"Tipo documento\" FROM DUAL"
    " UNION ALL SELECT 2658 \"Código\", 'Contribuição Retida sobre NF/Fatura da Empresa Prestadora de Serviço - CEI' \"Descrição\", '6' \"Tipo documento\" FROM DUAL"
    " UNION ALL SELECT 2682 \"Código\", 'Contribuição Retida sobre NF/Fatura da Prestadora de Serviço - CEI (Órgão do Poder Público)' \"Descrição\", '6' \"Tipo documento\" FROM DUAL"
    " UNION ALL SELECT 2704 \"Código\", 'Comercialização da Produção Rural - CEI' \"Descrição\", '6' \"Tipo documento\" FROM DUAL"
    " UNION ALL SELECT 2712 \"Código\", 'Comercialização da Produção Rural - CEI - Recolhimento exclusivo para o SENAR' \"Descrição\", '6' \"Tipo documento\" FROM DUAL"
    " UNION ALL SELECT 2801 \"Código\", 'Reclamatória Trabalhista - CEI' \"Descrição\", '6' \"Tipo documento\" FROM DUAL"
    " UNION ALL SELECT 2810 \"Código\", 'Reclamatória Trabalhista - CEI - Recolhimento exclusivo para Outras Entidades' \"Descrição\", '6' \"Tipo documento\" FROM DUAL"
    " UNION ALL SELECT 3107 \"Código\", 'ACAL - CEI' \"Descrição\", '6' \"Tipo documento\" FROM DUAL"
    " UNION ALL SELECT 6432 \"Código\", 'Recolhimento de Débito Complementar - CEI' \"Descrição\", '6' \"Tipo documento\" FROM DUAL"
    " UNION ALL SELECT 4200 \"Código\", 'Pagamento de Débito - Número do Título de Cobrança' \"Descrição\", '9' \"Tipo documento\" FROM DUAL"
    " UNION ALL SELECT 4308 \"Código\", 'Parcelamento de Débito - Número do Título de Cobrança' \"Descrição\", '9' \"Tipo documento\" FROM DUAL"
    " UNION ALL SELECT 6009 \"Código\", 'Contribuinte Individual - Recolhimento em Atraso - Referência' \"Descrição\", '2' \"Tipo documento\" FROM DUAL"
    " UNION ALL SELECT 6106 \"Código\", 'Contribuinte Individual - Recolhimento Complementar - Referência' \"Descrição\", '2' \"Tipo documento\" FROM DUAL"
    " UNION ALL SELECT 6203 \"Código\", 'Facultativo - Recolhimento em Atraso - Referência' \"Descrição\", '2' \"Tipo documento\" FROM DUAL"
    " UNION ALL SELECT 6300 \"Código\", 'Empregado Doméstico - Recolhimento em Atraso - Referência' \"Descrição\", '2' \"Tipo documento\" FROM DUAL"
    " UNION ALL SELECT 8001 \"Código\", 'Pagamento de Parcelamento - Referência' \"Descrição\", '2' \"Tipo documento\" FROM DUAL"
    " UNION ALL SELECT 8109 \"Código\", 'Pagamento de Parcelamento Especial - Referência' \"Descrição\", '2' \"Tipo documento\" FROM DUAL"
    " UNION ALL SELECT 8133 \"Código\", 'Pagamento de Parcelamento de Contribuições Retidas - Referência' \"Descrição\", '2' \"Tipo documento\" FROM DUAL"
    " UNION ALL SELECT 8141 \"Código\", 'Pagamento de Parcelamento de Órgãos do Poder Público - Referência' \"Descrição\", '2' \"Tipo documento\" FROM DUAL"
    " UNION ALL SELECT 8150 \"Código\", 'Pagamento de Parcelamento de Entidades Filantrópicas - Referência' \"Descrição\", '2' \"Tipo documento\" FROM DUAL"
    " UNION ALL SELECT 8168 \"Código\", 'Pagamento de Parcelamento da Produção Rural - Referência' \"Descrição\", '2' \"Tipo documento\" FROM DUAL"
    " UNION ALL SELECT 8176 \"Código\", 'Pagamento de Reparcelamento - Referência' \"Descrição\", '2' \"Tipo documento\" FROM DUAL"
    " UNION ALL SELECT 8206 \"Código\", 'Pagamento de Parcelamento Simplificado - Referência' \"Descrição\", '2' \"Tipo documento\" FROM DUAL"
    " UNION ALL SELECT 8257 \"Código\", 'Pagamento de Parcelamento de Reclamatória Trabalhista - Referência' \"Descrição\", '2' \"Tipo documento\" FROM DUAL"
    " UNION ALL SELECT 6459 \"Código\", 'Devolução de Benefício Pago Indevidamente - NB' \"Descrição\", '8' \"Tipo documento\" FROM DUAL"
    " UNION ALL SELECT 9008 \"Código\", 'Recolhimento de Benefício - NB' \"Descrição\", '8' \"Tipo documento\" FROM DUAL"
    " UNION ALL SELECT 9016 \"Código\", 'Recolhimento de Benefício Complementar - NB' \"Descrição\", '8' \"Tipo documento\" FROM DUAL"
    " ORDER BY 3");
}

// "CURITUBA" is how the bank's branch list spells it.
QString SqlFilialCitiBank() {
    // The codes are quoted text, unlike the numeric codes of the INSS list, because a number would
    // lose its leading zeros: '001' would come back as 1. The numbering has gaps, for example from
    // '011' to '016', so a code cannot be worked out from a row's position. There is no ORDER BY;
    // the SELECTs are written in ascending code order, but SQL itself promises no order, so a
    // caller that depends on one has to sort. The first SELECT carries no UNION ALL, so a branch
    // placed ahead of it must take over that role.
    return QStringLiteral(
    " SELECT /*PRG #6018 */ '001' \"Código\", 'SÃO PAULO' \"Filial\" FROM DUAL"
    " UNION ALL SELECT '003' \"Código\", 'RIO DE JANEIRO' \"Filial\" FROM DUAL"
    " UNION ALL SELECT '004' \"Código\", 'CAMPINAS' \"Filial\" FROM DUAL"
    " UNION ALL SELECT '006' \"Código\", 'RECIFE' \"Filial\" FROM DUAL"
    " UNION ALL SELECT '007' \"Código\", 'SALVADOR' \"Filial\" FROM DUAL"
    " UNION ALL SELECT '008' \"Código\", 'BRASILIA' \"Filial\" FROM DUAL"
    " UNION ALL SELECT '009' \"Código\", 'BELO HORIZONTE' \"Filial\" FROM DUAL"
    " UNION ALL SELECT '010' \"Código\", 'CURITUBA' \"Filial\" FROM DUAL"
    " UNION ALL SELECT '011' \"Código\", 'PORTO ALEGRE' \"Filial\" FROM DUAL"
    " UNION ALL SELECT '016' \"Código\", 'RIBEIRÃO PRETO' \"Filial\" FROM DUAL"
    " UNION ALL SELECT '021' \"Código\", 'CAMPO GRANDE' \"Filial\" FROM DUAL");
}

QString SqlBoleto() {
    // The comment signs stand inside single quotes, so SQL reads them as characters of the value
    // and not as a comment. Text put in place of a marker lands inside those quotes too, so an
    // apostrophe in it has to be doubled or it would end the value early. The aliases carry no
    // double quotes, and Oracle folds such names to upper case, which is how they are written
    // here.
    return QStringLiteral(
        " SELECT /*PRG #6018 */ '/*DESCRICAO_CAMPO*/' DESCRICAO_CAMPO, '/*VALOR_CAMPO*/' VALOR_CAMPO, "
        "'/*NOME_CAMPO*/' NOME_CAMPO FROM DUAL");
}

}  // namespace payment
