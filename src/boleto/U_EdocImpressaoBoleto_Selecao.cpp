// The boleto issuing service: the selection of the titles to issue and the
// checks made on its first row.
#include "boleto/U_EdocImpressaoBoleto.h"

#include <QCheckBox>

#include "boleto/U_GerenciadorEdoc.h"
#include "core/Error.h"
#include "frame/U_TALDA.h"
#include "ui/Dialogs.h"

namespace boleto {

namespace {

// The abatement of a boleto: the sum of the value-changing instructions of
// the title whose complement is a number (a reduction counts negative).
const char* const kSqlDescontoAbatimento =
    R"SQL(coalesce((SELECT sum(CASE WHEN ico.tipo_modificacao = 'S' THEN -1 ELSE 1 END
                                    * CAST(replace(replace(it.complemento, ' ', ''), ',', '.') AS numeric))
                           FROM talda_fin.instrucao_titulo it
                           JOIN talda_fin.instrucao_cobranca ico
                             ON ico.codigo_instrucao_cobranca = it.codigo_instrucao_cobranca
                          WHERE it.sequencial_titulo_receber = tr.sequencial_titulo_receber
                            AND ico.campo_modificacao = 'A'
                            AND ico.tipo_complemento = 'N'
                            AND replace(replace(it.complemento, ' ', ''), ',', '.') ~ '^-?[0-9]+([.][0-9]+)?$'
                            {{INSTRUCOES_NAO_ENVIADAS}}), 0))SQL";

// Goes in where the abatement text has its {{INSTRUCOES_NAO_ENVIADAS}} mark, so it leans on the
// aliases tr and ico of the query around it. An instruction drops out when the title's bank has a
// row for it with nao_enviar = 1. With no such row, or no bank on the title, NOT EXISTS holds and
// the instruction counts.
const char* const kSqlInstrucoesNaoEnviadas =
    R"SQL(AND NOT EXISTS (SELECT 1 FROM talda_fin.instrucao_banco ib
                                             WHERE ib.codigo_banco = tr.codigo_banco
                                               AND ib.codigo_instrucao_cobranca = ico.codigo_instrucao_cobranca
                                               AND ib.nao_enviar = 1))SQL";

// The titles to issue, one row per title, linked invoice and client
// instruction complement. CRITERIO-00 takes the titles of key list 10,
// CRITERIO-01 the titles of the invoices of key list 9. The titles are
// picked first, in a subquery of their own: the joins after them are too
// many for the planner to move the key list ahead, and it would read every
// open title of the table. The value and due date are those of every boleto
// road (valor_vencimento_boleto). The marks {{...}} are where the e-document
// manager's selection differs on purpose (kDiferencasSelecao).
const char* const kSqlSelecaoBoleto = R"SQL(SELECT /*PRG# 9070*/ t.*,
       to_char(t.data_vencimento, 'DDD') || substr(to_char(t.data_vencimento, 'YYYY'), 4, 1) vencimento_juliano,
       CASE WHEN t.dias_protesto > 0
            THEN to_char(t.data_vencimento + make_interval(days => CAST(t.dias_protesto AS integer)), 'DD/MM/YYYY')
       END data_protesto,
       round(t.valor * coalesce(t.desconto, 0) / 100, 2) valor_desconto
  FROM (SELECT DISTINCT
               tr.sequencial_titulo_receber,
               tr.codigo_empresa,
               coalesce(tr.codigo_empresa_local, tr.codigo_empresa) empresa_local,
               tr.codigo_cliente,
               CAST(tr.codigo_cliente AS varchar) codigo_cliente_representante,
               tr.codigo_banco,
               tr.banco_correspondente,
               tr.seq_conta_correspondente,
               cc.sequencial_conta_corrente seq_conta_corrente_default,
               cc.numero_conta conta_corrente_default,
               cc.digito_conta digito_conta_corrente_default,
               cc.tipo_conta,
               ns.numero_nota nota_saida,
               ic.complemento complemento_instrucao,
               CASE b.numero_documento_boleto
                    WHEN 'P' THEN coalesce(CAST(pd.numero_pedido AS varchar), tr.numero_titulo)
                    WHEN 'N' THEN coalesce(CAST(ns.numero_nota AS varchar), tr.numero_titulo)
                    ELSE tr.numero_titulo
               END numero_titulo,
               vb.valor,
               vb.data_vencimento,
               tr.data_emissao,
               coalesce(cw.dias_protesto, 0) dias_protesto,
               round(tr.valor * coalesce(tr.multa, 0) / 100, 2) valor_multa,
               tr.mora_diaria,
               tr.desconto,
               tr.data_desconto,
               ec.multa,
               ec.percentual_mora_diaria,
               CASE WHEN cl.utiliza_mora_diaria = 1 THEN cl.percentual_mora_diaria
                    ELSE ec.percentual_mora_diaria END / 100 mora,
               {{DESCONTO_ABATIMENTO}} desconto_abatimento,
               {{PARCELA}} parcela,
               coalesce(ec.tipo_identificador_boleto, 4) tipo_identificador_boleto,
               coalesce(ec.cobranca_registrada, 1) cobranca_registrada,
               coalesce(tr.situacao_aprovacao, 'A') situacao_aprovacao,
               coalesce(cc.cip, '000') cip,
               coalesce(ccc.boleto_responsabilidade, cc.boleto_responsabilidade, 'B') boleto_responsabilidade,
               ec.carteira,
               cw.carteira_impressao,
               coalesce(cw.tipo_cobranca_carteira, 0) tipo_cobranca_carteira,
               ec.aceite_cobranca,
               ec.especie_boleto,
               CASE WHEN tr.seq_conta_correspondente IS NOT NULL THEN bc.local_pagamento
                    ELSE b.local_pagamento END local_pagamento,
               CASE WHEN coalesce(b.tipo_numeracao_boleto, 'B') = 'B' THEN b.codigo_empresa_banco
                    ELSE cc.codigo_cedente END codigo_cedente,
               CASE WHEN coalesce(b.tipo_numeracao_boleto, 'B') = 'B' THEN b.digito_empresa_banco
                    ELSE cc.digito_cedente END digito_cedente,
               pkg_remessa.formata_codigo_cedente(tr.codigo_banco,
                   CASE WHEN coalesce(b.tipo_numeracao_boleto, 'B') = 'B'
                        THEN b.codigo_empresa_banco || coalesce(b.digito_empresa_banco, '')
                        ELSE cc.codigo_cedente || coalesce(cc.digito_cedente, '') END) codigo_cedente_formatado,
               {{CODIGOS_DAYCOVAL}},
               CASE WHEN tr.sequencial_conta_corrente IS NOT NULL THEN cc.codigo_convenio_pagamento END
                    codigo_convenio_pagamento,
               coalesce(cc.utiliza_cobrebemx, 0) utiliza_cobrebemx,
               coalesce(cc.imprime_endereco_cedente, 0) imprime_endereco_cedente,
               cc.endereco_cedente,
               cc.complemento_cedente,
               coalesce(ccc.imprime_sacador_avalista, cc.imprime_sacador_avalista, 0) imprime_sacador_avalista,
               coalesce(ccc.sacador_avalista, cc.sacador_avalista) sacador_avalista,
               coalesce(ccc.sacador_avalista_cnpj, cc.sacador_avalista_cnpj, emp.cgc) sacador_avalista_cnpj,
               cc.nome_beneficiario,
               tr.supplier_codigo_autorizacao,
               coalesce(ec.nao_emite_boleto_faturamento, 0) nao_emite_boleto_faturamento,
               tr.id_especie_cobranca,
               b.numero_documento_boleto,
               ec.impressao_vencimento_fat,
               pv.valor_minimo_boleto,
               pv.taxa_adicional,
               cc.nosso_numero_ini,
               cc.nosso_numero_fim,
               cc.prefixo_boleto,
               cc.quantidade_resta_msg,
               cc.flag_mensagem,
               emp.email_financeiro,
               emp.razao_social nome_empresa,
               cc.nome_cedente,
               cc.identificacao_empresa_cobranca,
               coalesce(cc.codigo_empresa_banco, b.codigo_empresa_banco) codigo_empresa_banco,
               cc.uso_banco_cobranca,
               coalesce(cc.imprime_digito_verificador, 0) imprime_digito_verificador,
               coalesce(cc.nosso_numero_regra_padrao, 0) nosso_numero_regra_padrao,
               cc.linha_digitavel_recib_pagador,
               cl.razao_social nome_cliente,
               cl.tipo_pessoa tipo_inscricao,
               {{CNPJ_CLIENTE}} cnpj_cliente,
               ende.rua endereco,
               ende.bairro,
               regexp_replace(coalesce(ende.cep, ''), '[^0-9]', '', 'g') cep,
               coalesce(cid.descricao, ende.cidade) cidade,
               coalesce(cid.uf, ende.uf) uf
          FROM (SELECT tk.* FROM talda_fin.titulo_receber tk
                 WHERE tk.data_baixa IS NULL
                   /*CRITERIO-00(I)*/ AND tk.sequencial_titulo_receber IN (SELECT ci.numero FROM talda.clausula_in ci WHERE ci.chave = 10) /*CRITERIO-00(F)*/
                   /*CRITERIO-01(I)*/ AND tk.sequencial_titulo_receber IN (SELECT r.sequencial_titulo_receber
                                                                          FROM talda_fin.relacionamento_titulo_receber r
                                                                         WHERE r.sequencial_nota_saida IN (SELECT ci.numero FROM talda.clausula_in ci WHERE ci.chave = 9)) /*CRITERIO-01(F)*/
               ) tr
          JOIN talda_fin.especie_cobranca ec ON ec.id_especie_cobranca = tr.id_especie_cobranca AND ec.tipo = 'CO'
          CROSS JOIN LATERAL pkg_titulo_receber.valor_vencimento_boleto(tr.sequencial_titulo_receber,
                                 CAST(:OPCAO_VALOR AS integer), CAST(:DATA_BASE AS timestamp)) vb
          JOIN talda_fin.cliente cl ON cl.codigo_cliente = tr.codigo_cliente
          JOIN talda_fis.empresa emp ON emp.codigo_empresa = tr.codigo_empresa
          LEFT JOIN talda_ven.parametros pv ON pv.codigo_empresa = tr.codigo_empresa
          {{JUNCAO_BANCO}} talda_fin.banco b ON b.codigo_banco = tr.codigo_banco
          LEFT JOIN talda_fin.conta_corrente cc
            ON cc.sequencial_conta_corrente = coalesce(tr.sequencial_conta_corrente, b.sequencial_conta_corrente)
          LEFT JOIN talda_fin.conta_corrente ccc ON ccc.sequencial_conta_corrente = tr.seq_conta_correspondente
          LEFT JOIN talda_fin.banco bc ON bc.codigo_banco = coalesce(ccc.codigo_banco, tr.banco_correspondente)
          LEFT JOIN talda_fin.carteira_cobranca cw ON cw.id_carteira_cobranca = ec.id_carteira_cobranca
          {{JUNCAO_NOTA}} talda_fin.relacionamento_titulo_receber rel
            ON rel.sequencial_titulo_receber = tr.sequencial_titulo_receber
          {{JUNCAO_NOTA}} talda_mat.nota_saida ns ON ns.sequencial_nota_saida = rel.sequencial_nota_saida
          {{PARAMETROS_COBRANCA}}
          LEFT JOIN talda_ven.pedido pd ON pd.sequencial_pedido = rel.sequencial_pedido
          LEFT JOIN talda_fin.instrucao_cliente ic ON ic.codigo_cliente = tr.codigo_cliente
          LEFT JOIN LATERAL (
               SELECT CASE WHEN cobr THEN cl.endereco_cobranca || {{NUMERO_COBRANCA}}
                           ELSE cl.endereco || CASE WHEN trim(coalesce(cl.numero, '')) <> ''
                                                    THEN ', ' || cl.numero ELSE '' END END rua,
                      CASE WHEN cobr THEN cl.bairro_cobranca ELSE cl.bairro END bairro,
                      CASE WHEN cobr THEN cl.cep_cobranca ELSE cl.cep END cep,
                      CASE WHEN cobr THEN cl.cidade_cobranca ELSE cl.cidade END cidade,
                      CASE WHEN cobr THEN cl.uf_cobranca ELSE cl.uf END uf
                 FROM (SELECT trim(coalesce(cl.endereco_cobranca, '')) <> ''
                              {{COBRANCA_COM_NUMERO}} cobr) x) ende ON true
          LEFT JOIN talda_fin.cep cp ON cp.cep = ende.cep
          LEFT JOIN talda_fin.cidade cid ON cid.id_cidade = cp.codigo_cidade
         WHERE true
           /*CRITERIO-01(I)*/ AND rel.sequencial_nota_saida IN (SELECT ci.numero FROM talda.clausula_in ci WHERE ci.chave = 9) /*CRITERIO-01(F)*/
       ) t
)SQL";

// The e-document manager issues the titles of freshly billed invoices: each
// mark of the selection with the title screens' text and the manager's.
struct DiferencaSelecao {
    // Must match the mark in kSqlSelecaoBoleto to the letter, braces included: a replace that
    // finds nothing reports nothing, and the mark would reach the database as part of the SQL.
    const char* marca;
    // Text for the title screens, taken when textoSelecaoBoleto gets false. Empty when the screens
    // need nothing at that place.
    const char* titulos;
    // Text for the e-document manager, taken when it gets true; it too may be empty, as for
    // {{COBRANCA_COM_NUMERO}}.
    const char* gerenciador;
};
// Some entries lean on each other: the manager's Daycoval columns read the alias pc, which exists
// only through its {{PARAMETROS_COBRANCA}} text, so the two change together. No replacement
// contains another mark, so the order of the entries is free. For a client with a billing street
// but no billing number, the screens fall back to the main address, while the manager takes the
// billing street without a number.
const DiferencaSelecao kDiferencasSelecao[] = {
    // Sicoob (756) boletos are instalment 001 on the title screens.
    {"{{PARCELA}}",
     "CASE WHEN tr.codigo_banco = 756 THEN '001'\n"
     "                    ELSE talda_fin.parcela(tr.sequencial_titulo_receber) END",
     "talda_fin.parcela(tr.sequencial_titulo_receber)"},
    // Daycoval's codes: the account's (the operation only from the title's
    // own account), or the account's collection parameters.
    {"{{CODIGOS_DAYCOVAL}}",
     "cc.codigo_cedente codigo_cedente_daycoval,\n"
     "               cc.digito_cedente digito_cedente_daycoval,\n"
     "               CASE WHEN tr.sequencial_conta_corrente IS NOT NULL THEN cc.codigo_operacao "
     "END "
     "operacao_daycoval",
     "pc.codigo_cedente codigo_cedente_daycoval,\n"
     "               pc.digito_cedente digito_cedente_daycoval,\n"
     "               pc.codigo_operacao operacao_daycoval"},
    {"{{PARAMETROS_COBRANCA}}", "",
     "LEFT JOIN talda_fin.parametros_cobranca pc ON pc.sequencial_conta_corrente = "
     "cc.sequencial_conta_corrente"},
    // The payer's CNPJ as digits, or as stored.
    {"{{CNPJ_CLIENTE}}", "translate(cl.cgc, './-', '')", "cl.cgc"},
    // The manager needs the title's bank and reaches titles through their
    // invoice only.
    {"{{JUNCAO_BANCO}}", "LEFT JOIN", "JOIN"},
    {"{{JUNCAO_NOTA}}", "LEFT JOIN", "JOIN"},
    // The billing address counts when its street and number are set, for
    // the manager when its street is.
    {"{{NUMERO_COBRANCA}}", "', ' || cl.numero_cobranca",
     "CASE WHEN trim(coalesce(cl.numero_cobranca, '')) <> ''\n"
     "                                                                THEN ', ' || "
     "cl.numero_cobranca ELSE '' END"},
    {"{{COBRANCA_COM_NUMERO}}", "AND trim(coalesce(cl.numero_cobranca, '')) <> ''", ""},
};

// The merge is linked in (qpdf); an installation where it cannot run keeps
// the old message.
bool mesclagemPdfDisponivel() {
    return true;
}

}  // namespace

// ------------------------------------------------------------------ the selection

QString SqlDescontoAbatimento(bool soInstrucoesEnviadas) {
    // The result is a scalar subquery for a SELECT list; the query that takes it in needs an alias
    // tr with sequencial_titulo_receber and, for the sent instructions, codigo_banco. The number
    // pattern in its WHERE guards the cast, because sum works on the rows that passed it.
    // Complement '10,50' becomes 10.50, negative for tipo_modificacao 'S'; '1.234,50' becomes
    // '1.234.50', fails the pattern and stays out of the sum. With no row left, coalesce gives 0.
    QString sql = QString::fromUtf8(kSqlDescontoAbatimento);
    // The mark goes away in both cases; with false an empty text takes its place, as a mark left
    // in would break the SQL.
    return sql.replace(
        QLatin1String("{{INSTRUCOES_NAO_ENVIADAS}}"),
        soInstrucoesEnviadas ? QString::fromUtf8(kSqlInstrucoesNaoEnviadas) : QString());
}

// Turns the shared template into one of its two variants. The result still holds both CRITERIO
// blocks and the parameters DATA_BASE and OPCAO_VALOR, so whoever opens it has to pick a criterion
// and set both parameters.
QString TF_eDocImpressaoBoleto::textoSelecaoBoleto(bool gerenciadorEdoc) {
    QString sql = QString::fromUtf8(kSqlSelecaoBoleto);
    // The title screens leave out the instructions not sent to the title's
    // bank; the manager counts every value-changing instruction.
    sql.replace(QLatin1String("{{DESCONTO_ABATIMENTO}}"), SqlDescontoAbatimento(!gerenciadorEdoc));
    // One pass is enough even for a mark that stands twice, as {{JUNCAO_NOTA}} does for the link
    // table and the invoice: QString::replace changes each occurrence.
    for (const DiferencaSelecao& d : kDiferencasSelecao)
        sql.replace(QLatin1String(d.marca),
                    QString::fromUtf8(gerenciadorEdoc ? d.gerenciador : d.titulos));
    return sql;
}

// Reopens Q_Impressao_Boleto_Laser for one key list: Origem "A" goes by the invoices, another
// value by the titles themselves. The list has to be filled in talda.clausula_in beforehand; an
// empty one selects no row, which verificaSelecao then reports. In kSqlSelecaoBoleto a title with
// data_baixa set is left out even when it is listed.
void TF_eDocImpressaoBoleto::abreSelecao(const QString& Origem, int OpcaoValor,
                                         const QDateTime& DataBase) {
    plat::Query& q = Q_Impressao_Boleto_Laser;
    q.close();
    // Asked anew at each opening, so a box ticked in the manager window between two runs changes
    // the text used by the next one.
    const bool avulso = usaSqlBoletoAvulso();
    q.sql().setText(avulso ? sql_boleto_avulso : sql_boleto_laser);
    const QStringList criterios{QStringLiteral("CRITERIO-00"), QStringLiteral("CRITERIO-01")};
    // Both criteria go off before one comes back on, so that a single one is in force. With both,
    // a title would have to be on list 10 and also belong to an invoice of list 9.
    frame::ToggleSqlHints(q, criterios, false);
    if (Origem == QLatin1String("A")) {
        // CRITERIO-01 marks two places of the selection: the inner one picks the titles of the
        // listed invoices, the outer one keeps just the listed links of those titles. If title 500
        // is linked to invoices 10 and 11 and list 9 holds 10, the outer condition drops the row
        // of invoice 11.
        frame::ToggleSqlHints(q, {QStringLiteral("CRITERIO-01")}, true);
        // Can be appended because the selection text closes with the derived table t. Both sort
        // columns are read through that alias, so the other SQL text has to offer them too. The
        // rows of one title within an invoice stay together.
        q.sql().add(QStringLiteral(" ORDER BY t.nota_saida, t.sequencial_titulo_receber "));
    } else {
        // Taken for anything but an exact "A", a lower-case "a" or an empty origin included.
        frame::ToggleSqlHints(q, {QStringLiteral("CRITERIO-00")}, true);
        // A title may take several rows, one per linked invoice and client instruction; this order
        // keeps them side by side.
        q.sql().add(QStringLiteral(" ORDER BY t.sequencial_titulo_receber "));
    }
    // Both parameters go to valor_vencimento_boleto, and the value and due date it returns feed
    // the columns computed on t. A value of 200.00 with a desconto of 5 gives valor_desconto
    // 10.00. A due date of 10/03/2025 with dias_protesto 5 gives data_protesto 15/03/2025 and
    // vencimento_juliano '0695': day 069, then the last digit of the year. valor_multa is worked
    // out from the title's own valor instead.
    q.paramByName(QStringLiteral("DATA_BASE")).setAsDateTime(DataBase);
    q.paramByName(QStringLiteral("OPCAO_VALOR")).setAsInteger(OpcaoValor);
    q.open();
    // Every row is read now: the nosso-número draw commits while the run
    // walks the rows.
    q.fetchAll();
}

// Decides which SQL text abreSelecao opens. True takes three things: an installed manager window,
// its EstadoEdoc flag set and at least one of the two boxes ticked.
bool TF_eDocImpressaoBoleto::usaSqlBoletoAvulso() const {
    const TGerenciadorEdoc* janela = GerenciadorEdoc();
    // The null test stands first, so EstadoEdoc is not called without a window; no window means
    // the ordinary laser text.
    if (!janela || !janela->EstadoEdoc())
        return false;
    const QCheckBox* primeira = janela->PrimeiraOpcaoEdoc();
    const QCheckBox* segunda = janela->SegundaOpcaoEdoc();
    // A box the window does not supply comes as null and counts as not ticked.
    return (primeira && primeira->isChecked()) || (segunda && segunda->isChecked());
}

// The run checks, on the first row; then the company queries of the run.
void TF_eDocImpressaoBoleto::verificaSelecao(bool sempreBanco) {
    plat::Query& q = Q_Impressao_Boleto_Laser;
    // Has to come before the field checks: without a row there are no values for them to judge.
    if (q.isEmpty())
        falha(QStringLiteral("Não há boletos a serem impressos!"));
    // Puts the cursor on the row that speaks for the whole run. Later rows are not checked here,
    // and the cursor is still on this one when the method ends.
    q.first();
    // A title with a SUPPLIER_CODIGO_AUTORIZACAO passes without bank and account, unless the
    // caller insists on them through sempreBanco. A code made of blanks counts as none, because of
    // trimmed().
    if (sempreBanco || texto(campo("SUPPLIER_CODIGO_AUTORIZACAO")).trimmed().isEmpty()) {
        // The title screens' selection reaches the bank by LEFT JOIN, so a title without one still
        // gets this far and is reported with its invoice number. The test goes before the one on
        // the account, since the account may come from the bank.
        if (campo("CODIGO_BANCO").isNull())
            falha(QStringLiteral("O título referente a nota ") + texto(campo("nota_saida")) +
                  QStringLiteral(" não esta relacionado a nenhum banco!"));
        // Despite the column's name this is the account chosen for the title: its own
        // sequencial_conta_corrente first, else the bank's, by the coalesce in the join of cc. It
        // is null when neither leads to an account, or when the account found has no number.
        if (campo("Conta_Corrente_Default").isNull())
            falha(
                QStringLiteral("Não existe Conta Corrente cadastrada no título e nenhuma conta "
                               "default neste banco!"));
    }
    // The merge runs in-process (qpdf), so it is always there; the message
    // stays for an installation whose library cannot be loaded.
    if (!mesclagemPdfDisponivel()) {
        const QString msg = QStringLiteral(
            "É necessário Registrar as Dlls PDFSplitMerge.DLL e pdfkit.dll! Por favor, contacte "
            "o Setor de T.I. ");
        if (ImpressaoBoletoPelaTelaTituloReceber)
            throw plat::Error(msg);
        plat::messageDlg(msg, plat::MsgType::Error, plat::Btn::Ok);
    }
    // The run goes by the company of its first title; the parameter queries below are loaded once,
    // for that company.
    const plat::Value empresa = campo("codigo_empresa").value();
    // Each of the three queries is closed before its parameter changes and then opened again, so
    // that it reads the rows of this company and does not keep those of an earlier run.
    Q_ParametrosFinanceiro.close();
    Q_ParametrosFinanceiro.paramByName(QStringLiteral("CODIGO_EMPRESA")).setValue(empresa);
    Q_ParametrosFinanceiro.open();
    Q_Parametros.close();
    Q_Parametros.paramByName(QStringLiteral("codigo_empresa")).setValue(empresa);
    Q_Parametros.open();
    Q_DadosCedente.close();
    // The cedente data follow EMPRESA_LOCAL, which is codigo_empresa_local or, when that is null,
    // codigo_empresa. A title of company 3 with local company 7 loads the parameters of 3 and the
    // cedente data of 7.
    Q_DadosCedente.paramByName(QStringLiteral("EMPRESA")).setValue(campo("EMPRESA_LOCAL").value());
    Q_DadosCedente.open();
}

}  // namespace boleto
