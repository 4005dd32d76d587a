#include "boleto/U_EdocImpressaoBoleto.h"

#include <QCheckBox>
#include <QColor>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTemporaryFile>

#include "billing/boBoletoSaida.h"
#include "boleto/U_CobreBemX.h"
#include "boleto/U_GerenciadorEdoc.h"
#include "boleto/U_MensagemNossoNumero.h"
#include "boleto/U_ValidacaoHomologacaoBoleto.h"
#include "core/Error.h"
#include "core/Fmt.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "frame/Rotinas.h"
#include "frame/U_Notify.h"
#include "frame/U_TALDA.h"
#include "report/PdfMerge.h"
#include "shell/Shell.h"
#include "ui/Clock.h"
#include "ui/Dialogs.h"
#include "ui/ModalDriver.h"

namespace boleto {

namespace {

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
               coalesce((SELECT sum(CASE WHEN ico.tipo_modificacao = 'S' THEN -1 ELSE 1 END
                                    * CAST(replace(replace(it.complemento, ' ', ''), ',', '.') AS numeric))
                           FROM talda_fin.instrucao_titulo it
                           JOIN talda_fin.instrucao_cobranca ico
                             ON ico.codigo_instrucao_cobranca = it.codigo_instrucao_cobranca
                          WHERE it.sequencial_titulo_receber = tr.sequencial_titulo_receber
                            AND ico.campo_modificacao = 'A'
                            AND ico.tipo_complemento = 'N'
                            AND replace(replace(it.complemento, ' ', ''), ',', '.') ~ '^-?[0-9]+([.][0-9]+)?$'
                            {{INSTRUCOES_NAO_ENVIADAS}}), 0) desconto_abatimento,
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
    const char* marca;
    const char* titulos;
    const char* gerenciador;
};
const DiferencaSelecao kDiferencasSelecao[] = {
    // The abatement leaves out the instructions not sent to the title's bank;
    // the manager counts every value-changing instruction.
    {"{{INSTRUCOES_NAO_ENVIADAS}}",
     "AND NOT EXISTS (SELECT 1 FROM talda_fin.instrucao_banco ib\n"
     "                                             WHERE ib.codigo_banco = tr.codigo_banco\n"
     "                                               AND ib.codigo_instrucao_cobranca = "
     "ico.codigo_instrucao_cobranca\n"
     "                                               AND ib.nao_enviar = 1)",
     ""},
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

QString textoSelecaoBoleto(bool gerenciadorEdoc) {
    QString texto = QString::fromUtf8(kSqlSelecaoBoleto);
    for (const DiferencaSelecao& d : kDiferencasSelecao)
        texto.replace(QLatin1String(d.marca),
                      QString::fromUtf8(gerenciadorEdoc ? d.gerenciador : d.titulos));
    return texto;
}

const char* const kSqlParametros =
    "SELECT valor_minimo_boleto, taxa_adicional, desconto_abatimento_boleto "
    "FROM talda_ven.parametros WHERE codigo_empresa = :codigo_empresa";
const char* const kSqlParametrosFinanceiro =
    "SELECT imprime_comprovante_entrega, caminho_imagens_cobrebemx "
    "FROM talda_fin.parametros WHERE codigo_empresa = :CODIGO_EMPRESA";
// Billing method E issues the boletos of companies 1 and 2 in the names of
// companies 3 and 4.
const char* const kSqlDadosCedente =
    "SELECT e.razao_social cedente, e.cgc, e.endereco, e.cep, e.bairro, e.cidade, e.uf "
    "FROM talda_fis.empresa e "
    "WHERE e.codigo_empresa = CASE WHEN (SELECT c.calculo_faturamento FROM talda.config_talda c) = "
    "'METODO_E' "
    "                              THEN CASE CAST(:EMPRESA AS numeric) WHEN 1 THEN 3 WHEN 2 THEN 4 "
    "                                   ELSE CAST(:EMPRESA AS numeric) END "
    "                              ELSE CAST(:EMPRESA AS numeric) END";
const char* const kSqlObservacaoBanco =
    "SELECT CASE WHEN cc.utiliza_observacao_boleto = 1 THEN cc.observacao_boleto "
    "            ELSE b.observacao_boleto END observacao_boleto, "
    "       CASE WHEN cc.utiliza_observacao_boleto = 1 THEN "
    "coalesce(cc.gerar_obs_padrao_variaveis, 0) "
    "            ELSE 0 END gerar_obs_padrao_variaveis "
    "  FROM talda_fin.banco b "
    "  LEFT JOIN talda_fin.conta_corrente cc ON cc.sequencial_conta_corrente = "
    ":SEQUENCIAL_CONTA_CORRENTE "
    " WHERE b.codigo_banco = :BANCO";
const char* const kSqlAgenciaBoleto =
    "SELECT max(codigo_agencia_default) codigo_agencia_default, max(digito_agencia_default) "
    "digito_agencia_default, "
    "       max(numero_conta_default) numero_conta_default, max(digito_conta_default) "
    "digito_conta_default, "
    "       max(prefixo_boleto_default) prefixo_boleto_default, "
    "       max(codigo_agencia_correspondente) codigo_agencia_correspondente, "
    "       max(digito_agencia_correspondente) digito_agencia_correspondente, "
    "       max(numero_conta_correspondente) numero_conta_correspondente, "
    "       max(digito_conta_correspondente) digito_conta_correspondente, "
    "       max(prefixo_boleto_correspondente) prefixo_boleto_correspondente, max(posto_agencia) "
    "posto_agencia "
    "  FROM (SELECT a.codigo_agencia codigo_agencia_default, a.digito_agencia "
    "digito_agencia_default, "
    "               cc.numero_conta numero_conta_default, cc.digito_conta digito_conta_default, "
    "               cc.prefixo_boleto prefixo_boleto_default, CAST(NULL AS varchar) "
    "codigo_agencia_correspondente, "
    "               CAST(NULL AS varchar) digito_agencia_correspondente, "
    "               CAST(NULL AS varchar) numero_conta_correspondente, "
    "               CAST(NULL AS varchar) digito_conta_correspondente, "
    "               CAST(NULL AS varchar) prefixo_boleto_correspondente, cc.posto_agencia "
    "          FROM talda_fin.conta_corrente cc "
    "          LEFT JOIN talda_fin.agencia a ON a.sequencial_agencia = cc.sequencial_agencia "
    "         WHERE cc.sequencial_conta_corrente = :SEQUENCIAL_CONTA_CORRENTE "
    "        UNION ALL "
    "        SELECT NULL, NULL, NULL, NULL, NULL, a.codigo_agencia, a.digito_agencia, "
    "cc.numero_conta, "
    "               cc.digito_conta, cc.prefixo_boleto, cc.posto_agencia "
    "          FROM talda_fin.conta_corrente cc "
    "          LEFT JOIN talda_fin.agencia a ON a.sequencial_agencia = cc.sequencial_agencia "
    "         WHERE cc.sequencial_conta_corrente = :SEQ_CONTA_CORRESPONDENTE) x";

// The merge is linked in (qpdf); an installation where it cannot run keeps
// the old message.
bool mesclagemPdfDisponivel() {
    return true;
}

QString texto(const plat::Field& f) {
    return f.isNull() ? QString() : f.asString();
}

// Printed as drawn, whatever the printer's default: fitting the page to the
// paper would shrink the bar code under the banks' minimums.
bool imprimeEmTamanhoReal(const QString& caminho) {
    const QFileInfo arquivo(caminho);
    if (caminho.isEmpty() || !arquivo.isFile())
        return false;
    return plat::shell::start(
        QStringLiteral("lp"),
        {QStringLiteral("-o"), QStringLiteral("print-scaling=none"), QStringLiteral("-o"),
         QStringLiteral("fit-to-page=false"), arquivo.absoluteFilePath()});
}

plat::Value chave(double valor) {
    return plat::Value(static_cast<long long>(valor));
}

// The missing e-mail addresses are written to the e-document manager's log
// once per service form.
bool edocSemEnderecoAvisado = false;

// "1234.5" as the database keeps a title key, as text without decimals.
QString chaveTexto(double valor) {
    return QString::number(static_cast<long long>(valor));
}

// The title's authorised electronic invoice named in the log.
void avisaEnderecoEdoc(TGerenciadorEdoc* janela, const plat::Value& titulo, bool semRemetente) {
    plat::Query q;
    q.sql().setText(QStringLiteral(
        "SELECT /*PRG# 9070*/ NF.NUMERO_DOCUMENTO, NF.SERIE "
        "  FROM TALDA_FIN.RELACIONAMENTO_TITULO_RECEBER R "
        "  JOIN TALDA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = R.SEQUENCIAL_NOTA_SAIDA "
        "  JOIN TALDA_NFE.NOTA_FISCAL NF ON NF.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA "
        " WHERE R.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER "
        "   AND NS.SITUACAO = 'I' AND NF.SITUACAO = 'A' "
        " ORDER BY R.ID_RELACIONAMENTO_TITULO_RECEB LIMIT 1"));
    q.paramByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).setValue(titulo);
    q.open();
    const QString numero = q.isEmpty() ? QString() : texto(q.field(0));
    const QString serie = q.isEmpty() ? QString() : texto(q.field(1));
    const QString nfe = numero + QStringLiteral(" série ") + serie;
    AnexaLogEdoc(janela,
                 semRemetente
                     ? QStringLiteral("É necessário informar o email do remetente(Processo "
                                      "Notificação 1) para a NFe ") +
                           nfe
                     : QStringLiteral("É necessário informar o email do destinatário(Grupo "
                                      "Financeiro dos emails da Entidade) para a NFe ") +
                           nfe,
                 QColor(Qt::red));
    edocSemEnderecoAvisado = true;
}

}  // namespace

TF_eDocImpressaoBoleto::TF_eDocImpressaoBoleto(QWidget* owner) : forms::TFilter(owner) {
    setObjectName(QStringLiteral("F_eDocImpressaoBoleto"));
    Q_Impressao_Boleto_Laser.sql().setText(textoSelecaoBoleto(false));
    Q_Impressao_Boleto_Avulsa_Laser.sql().setText(textoSelecaoBoleto(true));
    Q_Parametros.sql().setText(QString::fromUtf8(kSqlParametros));
    Q_ParametrosFinanceiro.sql().setText(QString::fromUtf8(kSqlParametrosFinanceiro));
    Q_DadosCedente.sql().setText(QString::fromUtf8(kSqlDadosCedente));
    Q_Observacao_Banco.sql().setText(QString::fromUtf8(kSqlObservacaoBanco));
    Q_AgenciaBoleto.sql().setText(QString::fromUtf8(kSqlAgenciaBoleto));
    boBoleto = novoModelo();
    B_ImpressaoLaser = ToolBar1->insertButton(QStringLiteral("B_ImpressaoLaser"),
                                              QStringLiteral("&Impressão"), QString(), nullptr);
    B_ImpressaoLaser->setVisible(false);
    B_ImpressaoLaser->onClick = [this](QWidget&) { B_ImpressaoLaserClick(); };
}

TF_eDocImpressaoBoleto::~TF_eDocImpressaoBoleto() = default;

void TF_eDocImpressaoBoleto::FormCreate() {
    forms::TFilter::FormCreate();
    {
        const auto q = frame::AbreConsulta(
            QStringLiteral("SELECT /*PRG# 9070*/ calculo_faturamento FROM talda.config_talda"));
        Metodo_Faturamento =
            q->isEmpty() ? QString() : texto(q->fieldByName(QStringLiteral("calculo_faturamento")));
    }
    Calculo_Mora = frame::ConfigValue(QStringLiteral("calculo_mora"));
    Calculo_Multa = frame::ConfigValue(QStringLiteral("calculo_multa"));
    sql_boleto_laser = Q_Impressao_Boleto_Laser.sql().text();
    sql_boleto_avulso = Q_Impressao_Boleto_Avulsa_Laser.sql().text();
    Empresa = 0;
    ID_SERASA_PEFIN_ITEM = 0;
    Imprimir = 1;
    Faturamento = 0;
    edocSemEnderecoAvisado = false;
}

void TF_eDocImpressaoBoleto::FormShow() {
    ObservacaoDiasProtesto = 0;
}

// The design values of the model; every title starts from them, so nothing
// of one client's boleto reaches the next one's.
std::unique_ptr<billing::TboTitulo> TF_eDocImpressaoBoleto::novoModelo() const {
    auto m = std::make_unique<billing::TboTitulo>();
    m->setObjectName(QStringLiteral("boBoleto"));
    m->TipoOcorrencia = billing::toRemessaRegistrar;
    m->LocalPagamento = QStringLiteral("PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO");
    m->Cedente.TipoInscricao = billing::tiPessoaFisica;
    m->Sacado.TipoInscricao = billing::tiPessoaFisica;
    m->SacadoAvalista.TipoInscricao = billing::tiPessoaFisica;
    m->AceiteDocumento = billing::adNao;
    m->ImprimeComprovanteEntrega = billing::aNao;
    m->ImprimeFichaRegistro = billing::tNao;
    m->EspecieDocumento = billing::edRecibo;
    m->EmissaoBoleto = billing::ebClienteEmite;
    m->TipoIdentificadorBoleto = 4;
    m->CobrancaRegistrada = 1;
    m->Cedente.Cedente7posicoes = false;
    m->Cedente.ContaBancaria.ImprimirDigitoBoleto = 0;
    m->Cedente.ContaBancaria.NossoNumeroRegraPadrao = 0;
    return m;
}

void TF_eDocImpressaoBoleto::falha(const QString& mensagem) {
    if (ImpressaoBoletoPelaTelaTituloReceber)
        throw plat::Error(mensagem);
    plat::messageDlg(mensagem, plat::MsgType::Error, plat::Btn::Ok);
    throw plat::SilentAbort();
}

plat::Field& TF_eDocImpressaoBoleto::campo(const char* nome) const {
    return Q_Impressao_Boleto_Laser.fieldByName(QString::fromLatin1(nome));
}

// ------------------------------------------------------------------ the run

void TF_eDocImpressaoBoleto::abreSelecao(const QString& Origem, int OpcaoValor,
                                         const QDateTime& DataBase) {
    plat::Query& q = Q_Impressao_Boleto_Laser;
    q.close();
    const bool avulso = usaSqlBoletoAvulso();
    q.sql().setText(avulso ? sql_boleto_avulso : sql_boleto_laser);
    const QStringList criterios{QStringLiteral("CRITERIO-00"), QStringLiteral("CRITERIO-01")};
    frame::ToggleSqlHints(q, criterios, false);
    if (Origem == QLatin1String("A")) {
        frame::ToggleSqlHints(q, {QStringLiteral("CRITERIO-01")}, true);
        q.sql().add(QStringLiteral(" ORDER BY t.nota_saida, t.sequencial_titulo_receber "));
    } else {
        frame::ToggleSqlHints(q, {QStringLiteral("CRITERIO-00")}, true);
        q.sql().add(QStringLiteral(" ORDER BY t.sequencial_titulo_receber "));
    }
    q.paramByName(QStringLiteral("DATA_BASE")).setAsDateTime(DataBase);
    q.paramByName(QStringLiteral("OPCAO_VALOR")).setAsInteger(OpcaoValor);
    q.open();
    // Every row is read now: the nosso-número draw commits while the run
    // walks the rows.
    q.fetchAll();
}

bool TF_eDocImpressaoBoleto::usaSqlBoletoAvulso() const {
    const TGerenciadorEdoc* janela = GerenciadorEdoc();
    if (!janela || !janela->EstadoEdoc())
        return false;
    const QCheckBox* primeira = janela->PrimeiraOpcaoEdoc();
    const QCheckBox* segunda = janela->SegundaOpcaoEdoc();
    return (primeira && primeira->isChecked()) || (segunda && segunda->isChecked());
}

// The run checks, on the first row; then the company queries of the run.
void TF_eDocImpressaoBoleto::verificaSelecao(bool sempreBanco) {
    plat::Query& q = Q_Impressao_Boleto_Laser;
    if (q.isEmpty())
        falha(QStringLiteral("Não há boletos a serem impressos!"));
    q.first();
    if (sempreBanco || texto(campo("SUPPLIER_CODIGO_AUTORIZACAO")).trimmed().isEmpty()) {
        if (campo("CODIGO_BANCO").isNull())
            falha(QStringLiteral("O título referente a nota ") + texto(campo("nota_saida")) +
                  QStringLiteral(" não esta relacionado a nenhum banco!"));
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
    const plat::Value empresa = campo("codigo_empresa").value();
    Q_ParametrosFinanceiro.close();
    Q_ParametrosFinanceiro.paramByName(QStringLiteral("CODIGO_EMPRESA")).setValue(empresa);
    Q_ParametrosFinanceiro.open();
    Q_Parametros.close();
    Q_Parametros.paramByName(QStringLiteral("codigo_empresa")).setValue(empresa);
    Q_Parametros.open();
    Q_DadosCedente.close();
    Q_DadosCedente.paramByName(QStringLiteral("EMPRESA")).setValue(campo("EMPRESA_LOCAL").value());
    Q_DadosCedente.open();
}

bool TF_eDocImpressaoBoleto::GerarBoleto(const QString& Origem, const QString& Operacao,
                                         int OpcaoValor, const QDateTime& DataBase,
                                         const QString& Justificativa, bool regerar, bool Enviar,
                                         bool SomenteLinhaDigitavel) {
    VDivergenciaHomologacao = false;
    abreSelecao(Origem, OpcaoValor, DataBase);
    verificaSelecao();

    bool resultado = true;
    bool listar = false;
    bool finalizar = false;
    bool email = false;
    QStringList boletos;
    mensagemInstrucao_.clear();
    // A title comes once per linked invoice and per client instruction
    // complement; it is issued once.
    QSet<qint64> emitidos;
    plat::Query& q = Q_Impressao_Boleto_Laser;
    for (q.first(); !q.eof(); q.next()) {
        const double titulo = campo("sequencial_titulo_receber").asFloat();
        if (emitidos.contains(qint64(titulo)))
            continue;
        emitidos.insert(qint64(titulo));

        if (texto(campo("SITUACAO_APROVACAO")) != QLatin1String("A") && !SomenteLinhaDigitavel)
            falha(
                QStringLiteral("Atenção! Não é permitido gerar Boleto de Títulos a Receber "
                               "originados de Notas de Saída não autorizada!"));
        if (Origem == QLatin1String("A") && Enviar &&
            campo("NAO_EMITE_BOLETO_FATURAMENTO").asInteger() == 1) {
            email = false;
            listar = false;
        } else if (EnviaBoletoApenasSeNaoExistir == 1) {
            listar = finalizar = !ExisteBoletoGerado(titulo);
            email = Enviar;
        } else {
            listar = finalizar = true;
            email = Enviar;
        }
        V_DadosAgenciaBoleto.clear();
        V_PostoAgencia.clear();
        V_ObservacaoBoleto.clear();
        if (!texto(campo("SUPPLIER_CODIGO_AUTORIZACAO")).trimmed().isEmpty())
            regerar = false;

        QString arquivo;
        bool reutilizado = false;
        if (!regerar) {
            arquivo = carregarBoleto(titulo);
            if (!arquivo.isEmpty()) {
                reutilizado = true;
                if (Operacao == QLatin1String("N")) {
                    resultado = GerarNotificacaoEnvioBoleto(titulo, email);
                    if (!resultado)
                        finalizar = false;
                } else {
                    resultado = true;
                }
            }
        }
        if (regerar || !reutilizado) {
            if (!gerarTitulo(Origem, OpcaoValor, Justificativa, email, arquivo)) {
                finalizar = false;
                resultado = false;
            } else {
                resultado = true;
            }
        }
        if (listar && !arquivo.isEmpty())
            boletos << arquivo;
    }

    if (finalizar && Faturamento == 0)
        resultado = ImprimeBoletosGerados(boletos);
    mensagemInstrucao_.clear();
    return resultado;
}

// One title: number, model, PDF, storage, e-mail. False when the e-mail of an
// invoice-origin boleto could not be queued.
bool TF_eDocImpressaoBoleto::gerarTitulo(const QString& Origem, int OpcaoValor,
                                         const QString& Justificativa, bool enviaEmail,
                                         QString& arquivo) {
    numeraTitulo();

    // Each title starts from the design values and from no observation, so
    // nothing of one client's boleto reaches the next one's.
    boBoleto = novoModelo();
    observacaoSubstituida_.clear();
    ObservacaoValorAbatimento = 0;
    ObservacaoDiasProtesto = 0;
    PreencherBoleto(OpcaoValor);
    ComporInstrucoes(OpcaoValor);
    if (!Q_ParametrosFinanceiro.isEmpty()) {
        boBoleto->ImprimeComprovanteEntrega =
            Q_ParametrosFinanceiro.fieldByName(QStringLiteral("IMPRIME_COMPROVANTE_ENTREGA"))
                        .asInteger() == 1
                ? billing::aSim
                : billing::aNao;
    }
    const QString linhaDigitavel = boBoleto->CodigoBarra().LinhaDigitavel();
    const QString localPagamento = boBoleto->LocalPagamento.left(70);
    const QStringList linhas = LinhasInstrucaoGravadas();

    VDivergenciaHomologacao = false;
    if (ImpressaoBoletoPelaTelaTituloReceber) {
        // A divergence does not stop the boleto: the title screens report
        // it after the batch.
        try {
            VerificarHomologacaoBoleto(*this);
        } catch (...) {
            VDivergenciaHomologacao = ContarDivergenciasHomologacao();
            throw;
        }
        VDivergenciaHomologacao = ContarDivergenciasHomologacao();
    }

    arquivo = boBoleto->GerarPDF(QStringLiteral("X"), Origem, mensagemInstrucao_);
    GravarBoleto(arquivo, Origem, mensagemInstrucao_, localPagamento, linhas, linhaDigitavel,
                 Justificativa, campo("VALOR").asCurrency(), Seq_Titulo);
    if (Origem == QLatin1String("A"))
        return GerarNotificacaoEnvioBoleto(Seq_Titulo, enviaEmail);
    GerarNotificacaoEnvioBoleto(Seq_Titulo, arquivo, enviaEmail);
    return true;
}

// ------------------------------------------------------------------ e-document manager

bool TF_eDocImpressaoBoleto::GerenciarGeracaoBoleto(TOperacaoBoleto Operacao, bool Enviar,
                                                    bool SomenteLinhaDigitavel) {
    const QDateTime hoje(plat::Clock::now().date(), QTime());
    const TGerenciadorEdoc* janela = GerenciadorEdoc();
    if (janela && janela->EstadoEdoc() && janela->SegundaOpcaoEdoc() &&
        janela->SegundaOpcaoEdoc()->isChecked() && Operacao == opVisualizar)
        return GerarBoleto(QStringLiteral("M"), QStringLiteral("I"), 0, hoje, QString(), false,
                           Enviar, SomenteLinhaDigitavel);
    return GerarBoleto(QStringLiteral("A"),
                       Operacao == opVisualizar ? QStringLiteral("I") : QStringLiteral("N"), 0,
                       hoje, QString(), false, Enviar, SomenteLinhaDigitavel);
}

// ------------------------------------------------------------------ direct print

void TF_eDocImpressaoBoleto::B_ImpressaoLaserClick() {
    plat::Query& q = Q_Impressao_Boleto_Laser;
    q.close();
    const TGerenciadorEdoc* janela = GerenciadorEdoc();
    const bool avulso =
        janela && janela->PrimeiraOpcaoEdoc() && janela->PrimeiraOpcaoEdoc()->isChecked();
    q.sql().setText(avulso ? sql_boleto_avulso : sql_boleto_laser);
    frame::ToggleSqlHints(q, {QStringLiteral("CRITERIO-00"), QStringLiteral("CRITERIO-01")}, false);
    frame::ToggleSqlHints(q, {QStringLiteral("CRITERIO-01")}, true);
    q.sql().add(QStringLiteral(" ORDER BY t.nota_saida "));
    q.paramByName(QStringLiteral("DATA_BASE")).setAsDateTime(frame::ServerNow());
    q.paramByName(QStringLiteral("OPCAO_VALOR")).setAsInteger(0);
    q.open();
    q.fetchAll();
    verificaSelecao(true);
    impressaoDireta_ = true;
    try {
        for (q.first(); !q.eof(); q.next())
            imprimeLinhaDireta();
    } catch (...) {
        impressaoDireta_ = false;
        throw;
    }
    impressaoDireta_ = false;
}

void TF_eDocImpressaoBoleto::imprimeLinhaDireta() {
    numeraTitulo();
    boBoleto = novoModelo();
    observacaoSubstituida_.clear();
    ObservacaoValorAbatimento = 0;
    ObservacaoDiasProtesto = 0;
    PreencherBoleto(0);
    ComporInstrucoes(0);
    Q_ParametrosFinanceiro.close();
    Q_ParametrosFinanceiro.paramByName(QStringLiteral("CODIGO_EMPRESA"))
        .setValue(campo("codigo_empresa").value());
    Q_ParametrosFinanceiro.open();
    if (!Q_ParametrosFinanceiro.isEmpty())
        boBoleto->ImprimeComprovanteEntrega =
            Q_ParametrosFinanceiro.fieldByName(QStringLiteral("IMPRIME_COMPROVANTE_ENTREGA"))
                        .asInteger() == 1
                ? billing::aSim
                : billing::aNao;
    if (Imprimir != 0)
        boBoleto->Imprimir();
    else
        boBoleto->Visualizar();
}

// The current row's title gets its nosso número, and its range is checked. A
// title of an account that prints through the outside component is printed
// there and ends the run; the component is made ready first, so a title it
// cannot print draws no number.
void TF_eDocImpressaoBoleto::numeraTitulo() {
    Seq_Titulo = campo("sequencial_titulo_receber").asFloat();
    Codigo_Banco = campo("codigo_banco").asFloat();
    Banco_Correspondente = campo("banco_correspondente").value();
    conta_correspondente = campo("seq_conta_correspondente").value();
    Q_AgenciaBoleto.close();
    Q_AgenciaBoleto.paramByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"))
        .setValue(campo("seq_conta_corrente_default").value());
    Q_AgenciaBoleto.paramByName(QStringLiteral("SEQ_CONTA_CORRESPONDENTE"))
        .setValue(conta_correspondente);
    Q_AgenciaBoleto.open();

    const bool componente = campo("UTILIZA_COBREBEMX").asInteger() == 1;
    if (componente)
        PrepararCobreBemX();
    NumeroBoletoTitulo = GerarNossoNumero();
    if (!Banco_Correspondente.isNull()) {
        banco_NN = Banco_Correspondente.toDouble();
        sequencial_conta = conta_correspondente.toDouble();
    } else {
        banco_NN = Codigo_Banco;
        sequencial_conta = campo("seq_conta_corrente_default").asFloat();
    }
    VerificarFaixaNossoNumero(banco_NN, sequencial_conta);

    if (componente) {
        // The component wants Caixa's number without its leading digit.
        if (int(Codigo_Banco) == 104)
            NumeroBoletoTitulo.remove(0, 1);
        AdicionarDocumentoCobreBemX();
        CobreBemX->ImprimeBoletosSemPreview();
        encerraPeloComponente();
    }
}

// ------------------------------------------------------------------ outside component

void TF_eDocImpressaoBoleto::encerraPeloComponente() {
    plat::Query& q = Q_Impressao_Boleto_Laser;
    QStringList restantes;
    for (q.next(); !q.eof(); q.next()) {
        const QString t = chaveTexto(campo("sequencial_titulo_receber").asFloat());
        if (t != chaveTexto(Seq_Titulo) && !restantes.contains(t))
            restantes << t;
    }
    if (!restantes.isEmpty())
        plat::messageDlg(QStringLiteral("A emissão terminou no título ") + chaveTexto(Seq_Titulo) +
                             QStringLiteral(", impresso pelo componente de boletos da conta "
                                            "corrente. Não foram emitidos os títulos: ") +
                             restantes.join(QStringLiteral(", ")) + QStringLiteral("."),
                         plat::MsgType::Warning, plat::Btn::Ok);
    throw plat::SilentAbort();
}

void TF_eDocImpressaoBoleto::ImprimirCobreBemX() {
    PrepararCobreBemX();
    AdicionarDocumentoCobreBemX();
    CobreBemX->ImprimeBoletosSemPreview();
}

void TF_eDocImpressaoBoleto::PrepararCobreBemX() {
    CobreBemX = CriaCobreBemX();
    if (!CobreBemX)
        falha(QStringLiteral(
            "A conta corrente do título imprime boletos pelo componente CobreBemX, que não "
            "está disponível nesta instalação. Nenhum boleto foi gerado."));
    ConfigurarCobreBemX();
}

void TF_eDocImpressaoBoleto::ConfigurarCobreBemX() {
    TCobreBemX& c = *CobreBemX;
    const plat::Field* caminho =
        Q_ParametrosFinanceiro.isEmpty()
            ? nullptr
            : &Q_ParametrosFinanceiro.fieldByName(QStringLiteral("CAMINHO_IMAGENS_COBREBEMX"));
    if (!caminho || caminho->isNull()) {
        const QString msg = QStringLiteral(
            "É necessário informar o caminho das imagens nos Parâmetros Financeiro!");
        falha(ImpressaoBoletoPelaTelaTituloReceber ? msg : msg + u' ');
    }
    Q_AgenciaBoleto.close();
    Q_AgenciaBoleto.paramByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"))
        .setValue(campo("seq_conta_corrente_default").value());
    Q_AgenciaBoleto.paramByName(QStringLiteral("SEQ_CONTA_CORRESPONDENTE"))
        .setValue(campo("seq_conta_correspondente").value());
    Q_AgenciaBoleto.open();
    auto ag = [this](const char* nome) {
        return Q_AgenciaBoleto.isEmpty()
                   ? QString()
                   : texto(Q_AgenciaBoleto.fieldByName(QString::fromLatin1(nome)));
    };
    QString agencia = ag("CODIGO_AGENCIA_DEFAULT");
    if (!ag("DIGITO_AGENCIA_DEFAULT").trimmed().isEmpty())
        agencia += u'-' + ag("DIGITO_AGENCIA_DEFAULT");
    c.set(QStringLiteral("CodigoAgencia"), agencia);
    c.set(QStringLiteral("NumeroContaCorrente"), texto(campo("conta_corrente_default")) + u'-' +
                                                     texto(campo("digito_conta_corrente_default")));
    c.set(QStringLiteral("CodigoCedente"), texto(campo("CODIGO_CEDENTE_FORMATADO")).trimmed());
    c.set(QStringLiteral("InicioNossoNumero"), QStringLiteral("1"));
    c.set(QStringLiteral("FimNossoNumero"), QStringLiteral("4"));
    c.set(QStringLiteral("ProximoNossoNumero"), QStringLiteral("2"));

    const TConfiguracaoCobreBemX cfg = LerConfiguracaoCobreBemX();
    const QString email = QStringLiteral("PadroesBoleto.PadroesBoletoEmail.");
    c.set(email + QStringLiteral("SMTP.Servidor"), QStringLiteral("localhost"));
    c.set(email + QStringLiteral("SMTP.Porta"), 25);
    c.set(email + QStringLiteral("SMTP.Usuario"), cfg.SmtpUsuario);
    c.set(email + QStringLiteral("SMTP.Senha"), cfg.SmtpSenha);
    c.set(email + QStringLiteral("URLImagensCodigoBarras"), cfg.UrlImagensCodigoBarras);
    c.set(email + QStringLiteral("URLLogotipo"), cfg.UrlLogotipo);
    c.set(email + QStringLiteral("PadroesEmail.Assunto"), QStringLiteral("Boleto de Cobrança"));
    c.set(email + QStringLiteral("PadroesEmail.EmailFrom.Endereco"),
          texto(campo("EMAIL_FINANCEIRO")));
    c.set(email + QStringLiteral("PadroesEmail.EmailFrom.Nome"), texto(campo("NOME_EMPRESA")));
    c.set(email + QStringLiteral("PadroesEmail.FormaEnvio"), 0);

    CaminhoExe = caminho->asString();
    if (!CaminhoExe.endsWith(u'\\'))
        CaminhoExe += u'\\';
    const QString impresso = QStringLiteral("PadroesBoleto.PadroesBoletoImpresso.");
    c.set(impresso + QStringLiteral("CaminhoImagensCodigoBarras"), CaminhoExe);
    c.set(impresso + QStringLiteral("ArquivoLogotipo"),
          CaminhoExe + QStringLiteral("BannerCBX.gif"));
    c.set(impresso + QStringLiteral("MargemSuperior"), 3);
}

QString TF_eDocImpressaoBoleto::HtmlBoletoCobreBemX(double banco) {
    const plat::Value html = frame::LookupValue(
        QStringLiteral("TALDA_FIN.BANCO"), QStringLiteral("HTML_BOLETO_COBREBEMX"),
        QStringLiteral("CODIGO_BANCO"), QString(), chave(banco));
    return html.isNull() ? QString() : html.toString();
}

void TF_eDocImpressaoBoleto::AdicionarDocumentoCobreBemX() {
    TCobreBemX& c = *CobreBemX;
    c.LimpaDocumentos();
    const QString impresso = QStringLiteral("PadroesBoleto.PadroesBoletoImpresso.");
    const QString html = HtmlBoletoCobreBemX(campo("CODIGO_BANCO").asFloat());
    if (!html.isEmpty()) {
        c.set(impresso + QStringLiteral("LayoutBoleto"),
              QStringLiteral("PadraoReciboPersonalizado"));
        c.set(impresso + QStringLiteral("HTMLReciboPersonalizado"), html);
    } else {
        c.set(impresso + QStringLiteral("LayoutBoleto"), QStringLiteral("CarnetReciboTopo"));
    }
    TDocumentoCobreBemX& d = c.AdicionaDocumento();
    d.set(QStringLiteral("NumeroDocumento"),
          frame::NomeArquivoValido(texto(campo("NUMERO_TITULO"))));
    d.set(QStringLiteral("NomeSacado"), texto(campo("nome_cliente")));
    d.set(texto(campo("tipo_inscricao")) != QLatin1String("F") ? QStringLiteral("CNPJSacado")
                                                               : QStringLiteral("CPFSacado"),
          texto(campo("cnpj_cliente")));
    d.set(QStringLiteral("EnderecoSacado"), texto(campo("endereco")));
    d.set(QStringLiteral("BairroSacado"), texto(campo("bairro")));
    d.set(QStringLiteral("CidadeSacado"), texto(campo("cidade")));
    d.set(QStringLiteral("EstadoSacado"), texto(campo("uf")));
    d.set(QStringLiteral("CepSacado"), texto(campo("cep")));
    const QString hoje =
        plat::fmt::formatDateTime(QStringLiteral("dd/mm/yyyy"), plat::Clock::now());
    d.set(QStringLiteral("DataDocumento"), hoje);
    d.set(QStringLiteral("DataProcessamento"), hoje);
    if (!campo("data_vencimento").isNull())
        d.set(QStringLiteral("DataVencimento"),
              plat::fmt::formatDateTime(QStringLiteral("dd/mm/yyyy"),
                                        campo("data_vencimento").asDateTime()));
    d.set(QStringLiteral("ValorDocumento"), campo("valor").asFloat());
    // The percentage set for METODO_C stays: zeroing it afterwards would
    // send no daily interest at all.
    const bool moraPercentual = Calculo_Mora.toString() == QLatin1String("METODO_C");
    d.set(moraPercentual ? QStringLiteral("PercentualJurosDiaAtraso")
                         : QStringLiteral("ValorJurosDiaAtraso"),
          campo("MORA_DIARIA").asFloat());
    d.set(Calculo_Multa.toString() == QLatin1String("METODO_A")
              ? QStringLiteral("PercentualMultaAtraso")
              : QStringLiteral("valorMultaAtraso"),
          campo("MULTA").asFloat());
    const bool abatimento =
        !Q_Parametros.isEmpty() &&
        Q_Parametros.fieldByName(QStringLiteral("DESCONTO_ABATIMENTO_BOLETO")).asInteger() == 1 &&
        ObservacaoValorAbatimento == 0;
    d.set(QStringLiteral("ValorDesconto"),
          abatimento ? campo("desconto_abatimento").asFloat() : 0.0);
    if (!moraPercentual)
        d.set(QStringLiteral("PercentualJurosDiaAtraso"), 0.0);
    d.set(QStringLiteral("ValorOutrosAcrescimos"), 0.0);
    d.set(QStringLiteral("PadroesBoleto.Demonstrativo"), QString());

    boBoleto->GeraObsevacaoPadraoVariaveis = 0;
    const QString correspondente =
        Banco_Correspondente.isNull() ? QString() : Banco_Correspondente.toString();
    Q_Observacao_Banco.close();
    Q_Observacao_Banco.paramByName(QStringLiteral("BANCO"))
        .setValue(correspondente.isEmpty() ? chave(Codigo_Banco) : Banco_Correspondente);
    Q_Observacao_Banco.paramByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"))
        .setValue(campo("SEQ_CONTA_CORRENTE_DEFAULT").value());
    Q_Observacao_Banco.open();
    QString instrucoes;
    if (!Q_Observacao_Banco.isEmpty() &&
        !Q_Observacao_Banco.fieldByName(QStringLiteral("OBSERVACAO_BOLETO")).isNull()) {
        if (correspondente != QLatin1String("320"))
            boBoleto->Instrucoes << QStringLiteral("  ");
        boBoleto->GeraObsevacaoPadraoVariaveis =
            int(Q_Observacao_Banco.fieldByName(QStringLiteral("GERAR_OBS_PADRAO_VARIAVEIS"))
                    .asInteger());
        instrucoes = SubstituirVariaveisObservacao(
            Q_Observacao_Banco.fieldByName(QStringLiteral("OBSERVACAO_BOLETO")).asString(),
            Seq_Titulo, boBoleto->GeraObsevacaoPadraoVariaveis, 0);
    }
    d.set(QStringLiteral("PadroesBoleto.InstrucoesCaixa"), instrucoes);
    d.AdicionaEnderecoEmailSacado(texto(campo("nome_cliente")), QString());
    d.set(QStringLiteral("ControleProcessamentoDocumento.Imprime"), false);
    d.set(QStringLiteral("ControleProcessamentoDocumento.EnviaEmail"), false);
    d.set(QStringLiteral("ControleProcessamentoDocumento.GravaRemessa"), false);

    d.set(QStringLiteral("NossoNumero"), NumeroBoletoTitulo);
    const QVariant mascara = c.get(QStringLiteral("MascaraNossoNumero"));
    bool numerica = false;
    const int tamanho = mascara.toInt(&numerica);
    const int limite = (numerica ? tamanho : int(mascara.toString().size())) + 1;
    if (!NumeroBoletoTitulo.isEmpty() && NumeroBoletoTitulo.size() < limite)
        d.set(QStringLiteral("CalculaDacNossoNumero"), true);
    bool inteiro = true;
    const qlonglong numero =
        NumeroBoletoTitulo.isEmpty() ? 0 : NumeroBoletoTitulo.toLongLong(&inteiro);
    if (!inteiro)
        throw plat::ConvertError(QStringLiteral("\"") + NumeroBoletoTitulo +
                                 QStringLiteral("\" não é um número inteiro válido"));
    if (numero == 0)
        falha(QStringLiteral("Nosso Número em branco ou Inválido (") + NumeroBoletoTitulo +
              QStringLiteral(")"));
}

// ------------------------------------------------------------------ nosso número

QString TF_eDocImpressaoBoleto::GerarNossoNumero() {
    plat::Database& db = plat::Database::byName(QStringLiteral("Data_Base"));
    if (!db.inTransaction())
        db.startTransaction();
    const double titulo = campo("sequencial_titulo_receber").asFloat();
    try {
        plat::Query q;
        q.sql().setText(QStringLiteral(
            "SELECT pkg_titulo_receber.geranossonumero(:p_sequencial_titulo_receber)"));
        q.paramByName(QStringLiteral("p_sequencial_titulo_receber")).setValue(chave(titulo));
        q.open();
        q.close();
        // The number is the bank's from now on: the draw is committed at
        // once, with whatever else the session had open.
        db.commit();
    } catch (...) {
        if (db.inTransaction())
            db.rollback();
        throw;
    }
    const plat::Value numero = frame::LookupValue(
        QStringLiteral("TALDA_FIN.TITULO_RECEBER"), QStringLiteral("NUMERO_TITULO_BANCO"),
        QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), QString(), chave(titulo));
    return numero.isNull() ? QString() : numero.toString();
}

bool TF_eDocImpressaoBoleto::VerificarFaixaNossoNumero(const plat::Value& banco,
                                                       const plat::Value& conta) {
    bool resposta = false;
    try {
        plat::Query q;
        q.sql().setText(QStringLiteral(
            "SELECT /*PRG# 4405*/ "
            "       CASE WHEN coalesce(b.tipo_numeracao_boleto, 'B') = 'C' THEN "
            "coalesce(cc.numero_boleto, 0) "
            "            ELSE coalesce(b.numero_boleto, 0) END numero_boleto, "
            "       coalesce(b.tipo_numeracao_boleto, 'B') tipo_numeracao_boleto, "
            "       cc.nosso_numero_fim, coalesce(cc.flag_mensagem, 0) flag_mensagem, "
            "       coalesce(cc.quantidade_resta_msg, 0) quantidade_resta_msg, "
            "       cc.numero_conta || '-' || coalesce(cc.digito_conta, '') || ' (' || cc.nome || "
            "')' nome_conta, "
            "       b.nome nome_banco "
            "  FROM talda_fin.banco b "
            "  JOIN talda_fin.conta_corrente cc ON cc.codigo_banco = b.codigo_banco "
            "  LEFT JOIN talda_fin.agencia a ON a.sequencial_agencia = cc.sequencial_agencia "
            " WHERE b.codigo_banco = :CODIGO_BANCO "
            "   AND cc.sequencial_conta_corrente = :SEQ_NUMERO_CONTA"));
        q.paramByName(QStringLiteral("CODIGO_BANCO")).setValue(chave(banco.toDouble()));
        q.paramByName(QStringLiteral("SEQ_NUMERO_CONTA")).setValue(chave(conta.toDouble()));
        q.open();
        if (q.isEmpty() || q.fieldByName(QStringLiteral("NOSSO_NUMERO_FIM")).isNull())
            return false;
        const qint64 ultimo = q.fieldByName(QStringLiteral("NUMERO_BOLETO")).asInteger();
        const qint64 fim = q.fieldByName(QStringLiteral("NOSSO_NUMERO_FIM")).asInteger();
        const qint64 proximo = ultimo + 1;
        const bool porConta =
            texto(q.fieldByName(QStringLiteral("TIPO_NUMERACAO_BOLETO"))) == QLatin1String("C");
        const QString conta_ = porConta ? QStringLiteral("da conta corrente ") +
                                              texto(q.fieldByName(QStringLiteral("NOME_CONTA")))
                                        : QString();
        QString cabecalho;
        if (proximo >= fim) {
            resposta = proximo > fim;
            cabecalho =
                QStringLiteral("A faixa de nosso-número ") +
                (porConta ? conta_ + QStringLiteral(" acabou!") : QStringLiteral("acabou!"));
        } else if (ultimo + q.fieldByName(QStringLiteral("QUANTIDADE_RESTA_MSG")).asInteger() >=
                       fim &&
                   q.fieldByName(QStringLiteral("FLAG_MENSAGEM")).asInteger() == 1) {
            cabecalho = QStringLiteral("A faixa de nosso-número atual ") +
                        (porConta ? conta_ + QStringLiteral(" está acabando!!")
                                  : QStringLiteral("está acabando!!"));
        }
        if (!cabecalho.isEmpty()) {
            const QString mensagem = cabecalho + u'\r' + QStringLiteral("Nosso-Número: ") + u'\r' +
                                     QStringLiteral(" Atual  -> ") + QString::number(proximo) +
                                     u'\r' + QStringLiteral(" Limite -> ") + QString::number(fim) +
                                     u'\r' + u'\r' +
                                     QStringLiteral("Entre em contato com o Banco ") +
                                     texto(q.fieldByName(QStringLiteral("NOME_BANCO"))) +
                                     QStringLiteral(", para obter uma nova faixa.");
            MostrarMensagemNossoNumero(mensagem, conta);
        }
    } catch (...) {
        // The range check never stops issuing.
    }
    return resposta;
}

void TF_eDocImpressaoBoleto::MostrarMensagemNossoNumero(const QString& mensagem,
                                                        const plat::Value& conta) {
    auto* f = plat::Form::create<TF_MensagemNossoNumero>();
    try {
        f->lblMensagem->setCaption(mensagem);
        f->SeqNumeroConta = conta;
        f->showModal();
    } catch (...) {
        f->release();
        throw;
    }
    f->release();
}

// ------------------------------------------------------------------ the model

void TF_eDocImpressaoBoleto::PreencherBoleto(int OpcaoValor) {
    billing::TboTitulo& b = *boBoleto;
    const int banco = campo("codigo_banco").asInteger();
    const int cobrancaRegistrada = campo("COBRANCA_REGISTRADA").asInteger();

    b.LocalPagamento = texto(campo("local_pagamento"));
    if (campo("local_pagamento").isNull())
        b.LocalPagamento = banco == 341 ? QStringLiteral("APÓS O VENCIMENTO PAGUE SOMENTE NO ITAÚ")
                                        : texto(campo("cidade"));
    b.DataVencimento = campo("DATA_VENCIMENTO").asDateTime();
    b.DataJuliana = texto(campo("vencimento_juliano"));
    b.Parcela = texto(campo("parcela"));
    b.TipoIdentificadorBoleto = int(campo("TIPO_IDENTIFICADOR_BOLETO").asInteger());
    b.CobrancaRegistrada = cobrancaRegistrada;
    b.DataDocumento = campo("DATA_EMISSAO").asDateTime();
    b.NumeroDocumento = frame::NomeArquivoValido(texto(campo("NUMERO_TITULO")));
    b.DataProcessamento = plat::Clock::now();
    b.NossoNumero = NumeroBoletoTitulo;
    b.ValorDocumento = campo("VALOR").asCurrency();
    b.AceiteDocumento =
        texto(campo("aceite_cobranca")) == QLatin1String("S") ? billing::adSim : billing::adNao;
    const QString especie = texto(campo("especie_boleto")).trimmed();
    if (especie == QLatin1String("DM"))
        b.EspecieDocumento = billing::edDuplicataMercantil;
    else if (especie == QLatin1String("DMI"))
        b.EspecieDocumento = billing::edDuplicataMercantialIndicacao;

    if (OpcaoValor != 2) {
        if (Metodo_Faturamento == QLatin1String("METODO_C") ||
            Metodo_Faturamento == QLatin1String("METODO_H") ||
            Metodo_Faturamento == QLatin1String("METODO_E")) {
            b.ValorAbatimento = campo("VALOR_DESCONTO").asCurrency();
            if (Metodo_Faturamento == QLatin1String("METODO_E"))
                b.DataAbatimento = campo("DATA_DESCONTO").asDateTime();
        } else {
            b.DataDesconto = campo("DATA_DESCONTO").asDateTime();
            b.ValorDesconto = campo("VALOR_DESCONTO").asCurrency();
        }
        const plat::Currency mora = campo("MORA_DIARIA").asCurrency();
        b.ValorMoraJuros =
            Calculo_Mora.toString() == QLatin1String("METODO_C")
                ? plat::Currency::fromDouble(mora.toDouble() / 100 * b.ValorDocumento.toDouble())
                      .rounded(2)
                : mora;
    }

    // Wallet.
    const QString impressao = texto(campo("carteira_impressao"));
    const int tipoCarteira = campo("tipo_cobranca_carteira").asInteger();
    if (!campo("carteira_impressao").isNull()) {
        if (banco == 741)
            b.Carteira = QStringLiteral("19");
        else if (banco == 399 && tipoCarteira == 0 && cobrancaRegistrada == 1)
            b.Carteira = QStringLiteral("CSB");
        else if (banco == 399 && tipoCarteira == 0 && cobrancaRegistrada == 0)
            b.Carteira = QStringLiteral("CNR");
        else
            b.Carteira = impressao;
    } else if (banco == 453) {
        b.Carteira = QStringLiteral("CS-46");
    } else if (banco == 422 && Metodo_Faturamento == QLatin1String("METODO_H")) {
        b.Carteira = QStringLiteral("02");
    } else if (banco == 399) {
        b.Carteira = cobrancaRegistrada == 1 ? QStringLiteral("CSB") : QStringLiteral("CNR");
    } else if (banco == 741) {
        b.Carteira = QStringLiteral("19");
    } else {
        b.Carteira = texto(campo("CARTEIRA"));
    }

    // Payee and its account.
    billing::TboCedente& c = b.Cedente;
    billing::TboContaBancaria& conta = c.ContaBancaria;
    conta.Banco.SetCodigo(banco == 107 || banco == 741 ? QStringLiteral("237")
                                                       : QString::number(banco));
    const QString nomeCedente = texto(campo("nome_cedente"));
    c.Nome = !nomeCedente.isEmpty() ? nomeCedente
                                    : texto(Q_DadosCedente.fieldByName(QStringLiteral("cedente")));
    if (banco == 604 && !impressaoDireta_)
        c.Nome = texto(campo("nome_beneficiario"));
    if (campo("IMPRIME_ENDERECO_CEDENTE").asInteger() == 1)
        c.EnderecoCedente = texto(campo("ENDERECO_CEDENTE"));
    c.IdentificacaoEmpresa = texto(campo("IDENTIFICACAO_EMPRESA_COBRANCA"));
    c.CodigoEmpresaBanco = texto(campo("CODIGO_EMPRESA_BANCO"));
    auto zeros = [](const QString& v, int largura) {
        const QString digitos = frame::SomenteNumeros(v);
        return digitos.isEmpty() ? QString(largura, u'0') : digitos.rightJustified(largura, u'0');
    };
    const QString codigoCedente = texto(campo("CODIGO_CEDENTE"));
    if (impressaoDireta_) {
        c.CodigoCedente = zeros(codigoCedente, 9);
        c.DigitoCodigoCedente = texto(campo("DIGITO_CEDENTE"));
        c.CodigoConvenio = texto(campo("CODIGO_EMPRESA_BANCO"));
    } else if (banco == 707) {
        c.CodigoCedente = zeros(texto(campo("CODIGO_CEDENTE_DAYCOVAL")), 9);
        c.DigitoCodigoCedente = texto(campo("DIGITO_CEDENTE_DAYCOVAL"));
        c.CodigoConvenio = texto(campo("OPERACAO_DAYCOVAL"));
    } else if (banco == 224) {
        c.CodigoCedente = zeros(codigoCedente, 9);
        c.DigitoCodigoCedente = texto(campo("DIGITO_CEDENTE"));
        c.CodigoConvenio = texto(campo("OPERACAO_DAYCOVAL"));
    } else {
        c.CodigoCedente = zeros(codigoCedente, banco == 33 && codigoCedente.size() <= 7 ? 7 : 9);
        c.DigitoCodigoCedente = texto(campo("DIGITO_CEDENTE"));
        c.CodigoConvenio = texto(campo("CODIGO_EMPRESA_BANCO"));
    }
    if (banco == 246 || banco == 643)
        c.CodigoConvenio = texto(campo("CODIGO_CONVENIO_PAGAMENTO"));
    c.Cedente7posicoes = !impressaoDireta_ && banco == 104 && codigoCedente.size() == 7;
    c.LinhaDigitavelRecibPagador = texto(campo("linha_digitavel_recib_pagador"));
    conta.NumeroConta = texto(campo("CONTA_CORRENTE_DEFAULT"));
    conta.DigitoConta = texto(campo("DIGITO_CONTA_CORRENTE_DEFAULT"));
    conta.TipoConta = texto(campo("TIPO_CONTA"));
    conta.BancoCorrespondente =
        Banco_Correspondente.isNull() ? QString() : Banco_Correspondente.toString();
    conta.UsoBanco = texto(campo("USO_BANCO_COBRANCA"));
    conta.ImprimirDigitoBoleto = int(campo("imprime_digito_verificador").asInteger());
    conta.CIP = texto(campo("CIP"));
    conta.NossoNumeroRegraPadrao = int(campo("NOSSO_NUMERO_REGRA_PADRAO").asInteger());
    conta.BoletoResponsabilidade = campo("boleto_responsabilidade").isNull()
                                       ? QStringLiteral("B")
                                       : texto(campo("boleto_responsabilidade"));
    if (banco == 453) {
        const QString id = texto(campo("identificacao_empresa_cobranca"));
        conta.TipoContrato = id.mid(4, 2);
        conta.NumeroContrato = id.mid(6, 7);
        conta.DigitoContrato = id.mid(13, 1);
    }
    if (conta.BancoCorrespondente == QLatin1String("320")) {
        c.RazaoSocial = texto(Q_DadosCedente.fieldByName(QStringLiteral("cedente")));
        c.NumeroCPFCGC =
            frame::FormataNumero15(texto(Q_DadosCedente.fieldByName(QStringLiteral("cgc"))));
        c.Endereco.Rua = texto(Q_DadosCedente.fieldByName(QStringLiteral("endereco")));
        c.Endereco.CEP =
            frame::SomenteNumeros(texto(Q_DadosCedente.fieldByName(QStringLiteral("cep"))));
        c.Endereco.Bairro = texto(Q_DadosCedente.fieldByName(QStringLiteral("bairro")));
        c.Endereco.Cidade = texto(Q_DadosCedente.fieldByName(QStringLiteral("cidade")));
        c.Endereco.Estado = texto(Q_DadosCedente.fieldByName(QStringLiteral("uf")));
    }
    if (conta.Banco.Codigo() == QLatin1String("399") && cobrancaRegistrada == 0) {
        c.Endereco.Rua = texto(campo("endereco_cedente"));
        c.Endereco.Complemento = texto(campo("complemento_cedente"));
    }
    if (!Q_AgenciaBoleto.isEmpty()) {
        auto ag = [this](const char* nome) {
            return texto(Q_AgenciaBoleto.fieldByName(QString::fromLatin1(nome)));
        };
        conta.CodigoAgencia = ag("CODIGO_AGENCIA_DEFAULT");
        conta.DigitoAgencia = ag("DIGITO_AGENCIA_DEFAULT");
        conta.CodigoAgenciaCorrespondente = ag("CODIGO_AGENCIA_CORRESPONDENTE");
        conta.DigitoAgenciaCorrespondente = ag("DIGITO_AGENCIA_CORRESPONDENTE");
        conta.NumeroContaCorrespondente = ag("NUMERO_CONTA_CORRESPONDENTE");
        conta.DigitoContaCorrespondente = ag("DIGITO_CONTA_CORRESPONDENTE");
        conta.PostoAgencia = ag("POSTO_AGENCIA");
        V_PostoAgencia = conta.PostoAgencia;
        V_DadosAgenciaBoleto = QStringList{conta.CodigoAgencia,
                                           conta.DigitoAgencia,
                                           conta.CodigoAgenciaCorrespondente,
                                           conta.DigitoAgenciaCorrespondente,
                                           conta.NumeroContaCorrespondente,
                                           conta.DigitoContaCorrespondente}
                                   .join(u'|');
    }

    // Payer.
    billing::TboPessoa& s = b.Sacado;
    s.Nome = texto(campo("NOME_CLIENTE"));
    if (texto(campo("TIPO_INSCRICAO")) == QLatin1String("F")) {
        s.TipoInscricao = billing::tiPessoaFisica;
        s.NumeroCPFCGC = texto(campo("CNPJ_CLIENTE"));
    } else {
        s.TipoInscricao = billing::tiPessoaJuridica;
        s.NumeroCPFCGC = frame::FormataNumero15(texto(campo("CNPJ_CLIENTE")));
    }
    s.Endereco.Rua = texto(campo("ENDERECO"));
    s.Endereco.CEP = texto(campo("CEP"));
    s.Endereco.Bairro = texto(campo("BAIRRO"));
    s.Endereco.Cidade = texto(campo("CIDADE"));
    s.Endereco.Estado = texto(campo("UF"));

    // Guarantor.
    if (!Banco_Correspondente.isNull() || campo("imprime_sacador_avalista").asInteger() == 1) {
        b.SacadoAvalista.Nome = texto(campo("sacador_avalista"));
        const QString digitos = frame::SomenteNumeros(texto(campo("Sacador_Avalista_CNPJ")));
        b.SacadoAvalista.NumeroCPFCGC = digitos.isEmpty() ? QStringLiteral("000000000000000")
                                                          : digitos.rightJustified(14, u'0');
    }
}

void TF_eDocImpressaoBoleto::ComporInstrucoes(int OpcaoValor) {
    billing::TboTitulo& b = *boBoleto;
    b.GeraObsevacaoPadraoVariaveis = 0;
    b.Instrucoes.clear();
    const QString brancos = QStringLiteral("  ");
    const QString correspondente =
        Banco_Correspondente.isNull() ? QString() : Banco_Correspondente.toString();
    Q_Observacao_Banco.close();
    Q_Observacao_Banco.paramByName(QStringLiteral("BANCO"))
        .setValue(correspondente.isEmpty() ? chave(Codigo_Banco) : Banco_Correspondente);
    Q_Observacao_Banco.paramByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"))
        .setValue(campo("SEQ_CONTA_CORRENTE_DEFAULT").value());
    Q_Observacao_Banco.open();
    bool comObservacao = false;
    const plat::Field* obs =
        Q_Observacao_Banco.isEmpty()
            ? nullptr
            : &Q_Observacao_Banco.fieldByName(QStringLiteral("OBSERVACAO_BOLETO"));
    if (obs && !obs->isNull()) {
        if (correspondente != QLatin1String("320"))
            b.Instrucoes << brancos;
        b.GeraObsevacaoPadraoVariaveis =
            int(Q_Observacao_Banco.fieldByName(QStringLiteral("GERAR_OBS_PADRAO_VARIAVEIS"))
                    .asInteger());
        observacaoSubstituida_ = SubstituirVariaveisObservacao(
            obs->asString(), Seq_Titulo, b.GeraObsevacaoPadraoVariaveis, OpcaoValor);
        b.Instrucoes << observacaoSubstituida_;
        comObservacao = true;
    }
    V_ObservacaoBoleto = obs && !obs->isNull() ? obs->asString() : QString();

    const int banco = int(Codigo_Banco);
    const plat::Currency valor = campo("VALOR").asCurrency();
    const QString multa = plat::fmt::floatToStr(campo("MULTA").asFloat());
    if (Metodo_Faturamento == QLatin1String("METODO_B") &&
        campo("EMPRESA_LOCAL").asInteger() == 1) {
        b.Instrucoes << brancos
                     << (valor > plat::Currency::fromInt(300)
                             ? QStringLiteral("PROTESTAR APOS 05 DIAS CORRIDOS DO VENCIMENTO")
                             : QStringLiteral("PROTESTAR APOS 20 DIAS CORRIDOS DO VENCIMENTO"))
                     << brancos
                     << QStringLiteral("C.N.P.J./CEDENTE - ") +
                            texto(Q_DadosCedente.fieldByName(QStringLiteral("CGC")))
                     << brancos;
        if (!comObservacao)
            b.Instrucoes << brancos << brancos;
        b.Instrucoes << QStringLiteral("(") + texto(campo("codigo_cliente_representante")) +
                            QStringLiteral(") (NF: ") + texto(campo("nota_saida")) +
                            QStringLiteral(")");
    } else if (Metodo_Faturamento == QLatin1String("METODO_E") && !comObservacao) {
        if (banco == 453) {
            b.EspecieDocumento = billing::edFatura;
            if (OpcaoValor != 2)
                b.Instrucoes << QStringLiteral("Apos o vencimento cobrar ") + multa +
                                    QStringLiteral("%");
            b.Instrucoes << QStringLiteral("Sujeito a protesto apos 05 dias do vencimento");
        } else if (correspondente != QLatin1String("320") && impressaoDireta_) {
            b.EspecieDocumento = billing::edFatura;
            b.Instrucoes << QStringLiteral("Apos o vencimento cobrar ") + multa +
                                QStringLiteral("%");
            if (ObservacaoDiasProtesto == 0)
                b.Instrucoes << QStringLiteral("Sujeito a protesto apos 03 dias do vencimento");
            b.Instrucoes << QStringLiteral("***Ordem de pagamento nao quita o boleto***");
        } else if (correspondente != QLatin1String("320")) {
            b.EspecieDocumento = billing::edFatura;
            if (banco != 1) {
                if (OpcaoValor != 2)
                    b.Instrucoes << QStringLiteral("Apos o vencimento cobrar ") + multa +
                                        QStringLiteral("%");
                b.Instrucoes << QStringLiteral("***Ordem de pagamento nao quita o boleto***");
                if (ObservacaoDiasProtesto == 0)
                    b.Instrucoes << QStringLiteral("Sujeito a protesto apos 03 dias do vencimento");
            }
        }
    } else if (Metodo_Faturamento == QLatin1String("METODO_H") && banco == 107) {
        b.EspecieDocumento = billing::edFatura;
        if (OpcaoValor != 2)
            b.Instrucoes << QStringLiteral("Após o vencimento cobrar R$") +
                                plat::fmt::formatFloat(
                                    QStringLiteral("#,##0.00"),
                                    campo("MULTA").asFloat() * valor.toDouble()) +
                                QStringLiteral(" diários, referentes a mora.");
        b.Instrucoes << QStringLiteral(
            "Crédito empenhado ao banco BBM o pagamento somente pode ser feito por este boleto.");
    }
    if (OpcaoValor == 2) {
        b.Instrucoes
            << QStringLiteral(
                   "ESTE BOLETO DESTINA-SE A PAGAMENTO EXCLUSIVO ATÉ A DATA EXPRESSA NO CAMPO "
                   "VENCIMENTO.")
            << QStringLiteral("VALOR COBRADO ATUALIZADO COM JUROS, MULTA E DEDUÇÕES DEVIDOS.");
    }
    const bool abatimentoNoBoleto =
        !Q_Parametros.isEmpty() &&
        Q_Parametros.fieldByName(QStringLiteral("DESCONTO_ABATIMENTO_BOLETO")).asInteger() == 1;
    b.DescontoAbatimento = abatimentoNoBoleto && ObservacaoValorAbatimento == 0
                               ? campo("desconto_abatimento").asCurrency()
                               : plat::Currency();
}

QStringList TF_eDocImpressaoBoleto::LinhasInstrucaoGravadas() const {
    QStringList linhas;
    if (!observacaoSubstituida_.trimmed().isEmpty()) {
        QString resto = observacaoSubstituida_;
        resto.remove(u'\r').remove(u'\n');
        for (int i = 0; i < 8; ++i) {
            const int ponto = resto.indexOf(u'.');
            if (ponto < 0) {
                linhas << QString();
                continue;
            }
            linhas << resto.left(ponto + 1).trimmed().left(70);
            resto.remove(0, ponto + 1);
        }
        return linhas;
    }
    for (int i = 0; i < 8; ++i)
        linhas << (i < boBoleto->Instrucoes.size() ? boBoleto->Instrucoes.at(i).left(70)
                                                   : QString());
    return linhas;
}

// ------------------------------------------------------------------ placeholders

QString TF_eDocImpressaoBoleto::SubstituirVariaveisObservacao(const QString& texto_,
                                                              double sequencialTitulo,
                                                              int geraObsPadraoVariaveis,
                                                              int OpcaoValor) {
    QString t = texto_;
    const bool frase = geraObsPadraoVariaveis == 1;
    const plat::Value titulo = chave(sequencialTitulo);
    auto primeiro = [&](const QString& sql) {
        plat::Query q;
        q.sql().setText(sql);
        q.paramByName(QStringLiteral("sequencial_titulo_receber")).setValue(titulo);
        q.open();
        return q.isEmpty() || q.field(0).isNull() ? QString() : q.field(0).asString();
    };
    auto passo = [&](const std::function<void(QString&)>& f) {
        QString novo = t;
        try {
            f(novo);
            t = novo;
        } catch (...) {
            // The text stays as it was before this substitution.
        }
    };
    auto num = [](double v) { return plat::fmt::formatFloat(QStringLiteral("####0.00"), v); };
    auto milhar = [](double v) { return plat::fmt::formatFloat(QStringLiteral("#,##0.00"), v); };
    auto data = [](const plat::Field& f) {
        if (f.isNull() || f.asString().trimmed().isEmpty())
            return QString();
        const std::optional<QDateTime> d = plat::fmt::strToDateTime(f.asString());
        if (f.isDateTime())
            return plat::fmt::formatDateTime(QStringLiteral("dd/mm/yyyy"), f.asDateTime());
        if (!d)
            throw plat::Error(QStringLiteral("data inválida"));
        return plat::fmt::formatDateTime(QStringLiteral("dd/mm/yyyy"), *d);
    };

    passo([&](QString& s) {
        s.replace(QStringLiteral("<numero nota>"),
                  primeiro(QStringLiteral(
                      "SELECT /*PRG# 9070*/ ns.numero_nota FROM "
                      "talda_fin.relacionamento_titulo_receber r "
                      "JOIN talda_mat.nota_saida ns ON ns.sequencial_nota_saida = "
                      "r.sequencial_nota_saida "
                      "WHERE r.sequencial_titulo_receber = :sequencial_titulo_receber "
                      "ORDER BY r.id_relacionamento_titulo_receb LIMIT 1")));
    });
    passo([&](QString& s) {
        s.replace(QStringLiteral("<numero pedido>"),
                  primeiro(QStringLiteral(
                      "SELECT /*PRG# 9070*/ p.numero_pedido FROM "
                      "talda_fin.relacionamento_titulo_receber r "
                      "JOIN talda_ven.pedido p ON p.sequencial_pedido = r.sequencial_pedido "
                      "WHERE r.sequencial_titulo_receber = :sequencial_titulo_receber "
                      "ORDER BY r.id_relacionamento_titulo_receb LIMIT 1")));
    });
    passo([&](QString& s) {
        s.replace(QStringLiteral("<codigo cliente>"),
                  primeiro(QStringLiteral(
                      "SELECT /*PRG# 9070*/ codigo_cliente FROM talda_fin.titulo_receber "
                      "WHERE sequencial_titulo_receber = :sequencial_titulo_receber")));
        s.replace(QStringLiteral("<codigo agente>"),
                  primeiro(QStringLiteral(
                      "SELECT /*PRG# 9070*/ codigo_representante FROM talda_fin.titulo_receber "
                      "WHERE sequencial_titulo_receber = :sequencial_titulo_receber")));
    });
    ObservacaoValorAbatimento = 0;
    passo([&](QString& s) {
        const QString marca = QStringLiteral("<valor abatimento>");
        if (s.contains(marca))
            ObservacaoValorAbatimento = 1;
        const double abatimento = campo("desconto_abatimento").asFloat();
        QString valor;
        if (!frase)
            valor = milhar(abatimento);
        else if (abatimento > 0 && OpcaoValor == 0)
            valor = QStringLiteral(" Conceder Abatimento de R$") + milhar(abatimento) +
                    QStringLiteral(" sobre o Valor do Título");
        s.replace(marca, valor);
    });
    passo([&](QString& s) {
        s.replace(QStringLiteral("<valor_multa>"), num(campo("valor_multa").asFloat()));
    });
    ObservacaoDiasProtesto = 0;
    passo([&](QString& s) {
        const QString marca = QStringLiteral("<dias protesto>");
        if (s.contains(marca))
            ObservacaoDiasProtesto = 1;
        const qint64 dias = campo("dias_protesto").asInteger();
        QString valor;
        if (!frase)
            valor = QString::number(dias);
        else if (dias > 0)
            valor = QStringLiteral("Sujeito a Protesto após ") + QString::number(dias) +
                    QStringLiteral(" dias do Vencimento");
        s.replace(marca, valor);
    });
    passo([&](QString& s) {
        s.replace(QStringLiteral("<valor multa>"), num(campo("valor_multa").asFloat()));
        s.replace(QStringLiteral("<multa>"), num(campo("multa").asFloat()));
        s.replace(QStringLiteral("<percentual multa>"), num(campo("multa").asFloat()));
    });
    passo([&](QString& s) {
        s.replace(QStringLiteral("<valor mora diaria>"), num(campo("mora_diaria").asFloat()));
        s.replace(QStringLiteral("<percentual mora diaria>"),
                  num(campo("percentual_mora_diaria").asFloat()));
    });
    passo([&](QString& s) {
        s.replace(QStringLiteral("<valor desconto>"), num(campo("valor_desconto").asFloat()));
        s.replace(QStringLiteral("<percentual desconto>"), num(campo("desconto").asFloat()));
    });
    passo([&](QString& s) {
        s.replace(QStringLiteral("<data desconto>"), data(campo("data_desconto")));
    });
    passo([&](QString& s) {
        s.replace(QStringLiteral("<data protesto>"), data(campo("data_protesto")));
    });
    return t;
}

// ------------------------------------------------------------------ storage

bool TF_eDocImpressaoBoleto::GravarBoleto(const QString& arquivo, const QString& origem,
                                          const QStringList& MensagemInstrucao,
                                          const QString& localPagamento, const QStringList& linhas,
                                          const QString& linhaDigitavel,
                                          const QString& justificativa, plat::Currency valor,
                                          double sequencialTitulo) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw plat::Error(QStringLiteral("Não foi possível ler o arquivo ") + arquivo);
    const QByteArray pdf = f.readAll();
    // A file cut short (a full disk) would be the title's boleto from now on.
    if (f.error() != QFileDevice::NoError || !plat::report::isWholePdf(pdf))
        throw plat::Error(QStringLiteral("O arquivo ") + arquivo +
                          QStringLiteral(" não é um PDF completo; o boleto não foi gravado."));
    const QString nome = QFileInfo(arquivo).fileName();
    auto linhasEm = [&](plat::Query& q) {
        for (int i = 0; i < 8; ++i)
            q.paramByName(QStringLiteral("LINHA_INSTRUCAO_%1").arg(i + 1))
                .setAsString(i < linhas.size() ? linhas.at(i).left(70) : QString());
    };
    plat::Query q;
    if (ID_SERASA_PEFIN_ITEM != 0) {
        q.sql().setText(QStringLiteral(
            "UPDATE TALDA_FIN.SERASA_PEFIN_ITEM SET BOLETO_IMPRESSO = :BOLETO_IMPRESSO, "
            "NOME_ARQUIVO = :NOME_ARQUIVO, LINHA_DIGITAVEL = :LINHA_DIGITAVEL, "
            "LINHA_INSTRUCAO_1 = :LINHA_INSTRUCAO_1, LINHA_INSTRUCAO_2 = :LINHA_INSTRUCAO_2, "
            "LINHA_INSTRUCAO_3 = :LINHA_INSTRUCAO_3, LINHA_INSTRUCAO_4 = :LINHA_INSTRUCAO_4, "
            "LINHA_INSTRUCAO_5 = :LINHA_INSTRUCAO_5, LINHA_INSTRUCAO_6 = :LINHA_INSTRUCAO_6, "
            "LINHA_INSTRUCAO_7 = :LINHA_INSTRUCAO_7, LINHA_INSTRUCAO_8 = :LINHA_INSTRUCAO_8, "
            "LOCAL_PAGAMENTO = :LOCAL_PAGAMENTO WHERE ID_SERASA_PEFIN_ITEM = "
            ":ID_SERASA_PEFIN_ITEM"));
        q.paramByName(QStringLiteral("BOLETO_IMPRESSO")).setAsBytes(pdf);
        q.paramByName(QStringLiteral("NOME_ARQUIVO")).setAsString(nome);
        q.paramByName(QStringLiteral("LINHA_DIGITAVEL")).setAsString(linhaDigitavel);
        linhasEm(q);
        q.paramByName(QStringLiteral("LOCAL_PAGAMENTO")).setAsString(localPagamento.left(70));
        q.paramByName(QStringLiteral("ID_SERASA_PEFIN_ITEM")).setValue(chave(ID_SERASA_PEFIN_ITEM));
        q.execSql();
        return true;
    }
    // The row and the title's linha digitável in one statement: one round
    // trip, and never a stored boleto whose line the title does not show.
    q.sql().setText(QStringLiteral(
        "WITH BOLETO AS (INSERT INTO TALDA_FIN.TITULO_RECEBER_BOLETO (ID_TITULO_RECEBER_BOLETO, "
        "SEQUENCIAL_TITULO_RECEBER, "
        "NOME_ARQUIVO, BOLETO_IMPRESSO, USUARIO_CRIACAO, DATA_CRIACAO, ORIGEM, VALOR_BOLETO, "
        "LINHA_INSTRUCAO_1, LINHA_INSTRUCAO_2, LINHA_INSTRUCAO_3, LINHA_INSTRUCAO_4, "
        "LINHA_INSTRUCAO_5, "
        "LINHA_INSTRUCAO_6, LINHA_INSTRUCAO_7, LINHA_INSTRUCAO_8, MENSAGEM_COMPLETA, "
        "JUSTIFICATIVA) "
        "VALUES (NEXTVAL('TALDA_FIN.SQ_TITULO_RECEBER_BOLETO'), :SEQUENCIAL_TITULO_RECEBER, "
        ":NOME_ARQUIVO, "
        ":BOLETO_IMPRESSO, SESSION_USER, SYSDATE(), :ORIGEM, :VALOR_BOLETO, :LINHA_INSTRUCAO_1, "
        ":LINHA_INSTRUCAO_2, :LINHA_INSTRUCAO_3, :LINHA_INSTRUCAO_4, :LINHA_INSTRUCAO_5, "
        ":LINHA_INSTRUCAO_6, "
        ":LINHA_INSTRUCAO_7, :LINHA_INSTRUCAO_8, :MENSAGEM_COMPLETA, :JUSTIFICATIVA) RETURNING "
        "SEQUENCIAL_TITULO_RECEBER) "
        "UPDATE TALDA_FIN.TITULO_RECEBER T SET LINHA_DIGITAVEL_BOLETO = :LINHA_DIGITAVEL "
        "FROM BOLETO B WHERE T.SEQUENCIAL_TITULO_RECEBER = B.SEQUENCIAL_TITULO_RECEBER"));
    q.paramByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).setValue(chave(sequencialTitulo));
    q.paramByName(QStringLiteral("NOME_ARQUIVO")).setAsString(nome);
    q.paramByName(QStringLiteral("BOLETO_IMPRESSO")).setAsBytes(pdf);
    q.paramByName(QStringLiteral("ORIGEM")).setAsString(origem);
    q.paramByName(QStringLiteral("VALOR_BOLETO")).setAsCurrency(valor);
    linhasEm(q);
    QString mensagem;
    for (const QString& l : MensagemInstrucao)
        mensagem += l + QStringLiteral("\r\n");
    q.paramByName(QStringLiteral("MENSAGEM_COMPLETA")).setAsMemo(mensagem);
    q.paramByName(QStringLiteral("JUSTIFICATIVA")).setAsString(justificativa);
    q.paramByName(QStringLiteral("LINHA_DIGITAVEL")).setAsString(linhaDigitavel);
    q.execSql();
    return true;
}

bool TF_eDocImpressaoBoleto::ExisteBoletoGerado(double sequencialTitulo) {
    plat::Query q;
    q.sql().setText(
        QStringLiteral("SELECT 1 FROM TALDA_FIN.TITULO_RECEBER_BOLETO WHERE "
                       "SEQUENCIAL_TITULO_RECEBER = :SEQ_BOLETO LIMIT 1"));
    q.paramByName(QStringLiteral("SEQ_BOLETO")).setValue(chave(sequencialTitulo));
    q.open();
    return !q.isEmpty();
}

QString TF_eDocImpressaoBoleto::carregarBoleto(double SequencialTitulo) {
    plat::Query q;
    q.sql().setText(
        QStringLiteral("SELECT /*PRG# 0000*/ T.BOLETO_IMPRESSO, T.NOME_ARQUIVO FROM "
                       "TALDA_FIN.TITULO_RECEBER_BOLETO T "
                       "WHERE T.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER "
                       "ORDER BY T.DATA_CRIACAO DESC, T.ID_TITULO_RECEBER_BOLETO DESC LIMIT 1"));
    q.paramByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).setValue(chave(SequencialTitulo));
    q.open();
    if (q.isEmpty())
        return QString();
    try {
        // Only the stored name's last part is used, so a stored name never
        // leads the file out of the temporary folder.
        QString nome = texto(q.fieldByName(QStringLiteral("NOME_ARQUIVO"))).trimmed();
        nome.replace(u'\\', u'/');
        nome = QFileInfo(nome).fileName().trimmed();
        if (nome.isEmpty() || nome == QLatin1String(".") || nome == QLatin1String(".."))
            nome = QStringLiteral("Tit") + chaveTexto(SequencialTitulo) +
                   frame::SomenteNumeros(plat::fmt::dateTimeToStr(plat::Clock::now())) +
                   QStringLiteral(".pdf");
        const QString caminho = billing::PastaPrivada() + nome;
        QSaveFile f(caminho);
        if (!f.open(QIODevice::WriteOnly))
            return QString();
        const QByteArray pdf = q.fieldByName(QStringLiteral("BOLETO_IMPRESSO")).asBytes();
        if (f.write(pdf) != pdf.size() || !f.commit())
            return QString();
        return caminho;
    } catch (...) {
        return QString();
    }
}

bool TF_eDocImpressaoBoleto::ImprimeBoletoGerado(double SequencialTitulo, bool Visualizar) {
    try {
        const QString arquivo = carregarBoleto(SequencialTitulo);
        if (arquivo.isEmpty())
            return false;
        if (Visualizar)
            plat::shell::openDocument(arquivo);
        else
            imprimeEmTamanhoReal(arquivo);
        return true;
    } catch (...) {
        return false;
    }
}

bool TF_eDocImpressaoBoleto::ImprimeBoletosGerados(const QStringList& Boletos) {
    bool visualizar = false;
    QString caminho;
    try {
        plat::Query q;
        q.sql().setText(
            QStringLiteral("SELECT MODO_EMISSAO_DOCUMENTO_EDOC FROM TALDA_RH.FUNCIONARIO "
                           "WHERE TRIM(USERNAME) = TRIM(:USUARIO) LIMIT 1"));
        q.paramByName(QStringLiteral("USUARIO")).setAsString(frame::CurrentDbUser());
        q.open();
        visualizar =
            !q.isEmpty() && texto(q.fieldByName(QStringLiteral("MODO_EMISSAO_DOCUMENTO_EDOC"))) ==
                                QLatin1String("V");
        caminho = Boletos.isEmpty() ? QString() : unePdfs(Boletos);
    } catch (const plat::DbError&) {
        return false;
    } catch (const plat::Error& e) {
        // The boletos are stored; the user learns why they are not shown.
        const QString mensagem =
            QStringLiteral(
                "Os boletos foram gerados, mas não foi possível uni-los em um arquivo "
                "para abrir ou imprimir: ") +
            e.message();
        if (ImpressaoBoletoPelaTelaTituloReceber)
            throw plat::Error(mensagem);
        plat::messageDlg(mensagem, plat::MsgType::Error, plat::Btn::Ok);
        return false;
    } catch (...) {
        return false;
    }
    try {
        if (caminho.isEmpty()) {
            if (ImpressaoBoletoPelaTelaTituloReceber)
                return false;
            plat::messageDlg(QStringLiteral("Nenhum Boleto a Ser Impresso!"),
                             plat::MsgType::Information, plat::Btn::Ok);
            return true;
        }
        if (visualizar || Imprimir == 0)
            frame::AbreArquivo(caminho);
        else
            imprimeEmTamanhoReal(caminho);
        return true;
    } catch (...) {
        return false;
    }
}

// The run's PDFs in one file of a name of its own, in the user's own folder.
QString TF_eDocImpressaoBoleto::unePdfs(const QStringList& arquivos) {
    QTemporaryFile uniao(billing::PastaPrivada() + QStringLiteral("Merge_XXXXXX.pdf"));
    uniao.setAutoRemove(false);
    if (!uniao.open())
        throw plat::Error(QStringLiteral("Não foi possível gravar o arquivo ") +
                          uniao.fileTemplate() + QStringLiteral(": ") + uniao.errorString());
    const QString caminho = uniao.fileName();
    uniao.close();
    try {
        plat::report::mergePdfFiles(arquivos, caminho);
    } catch (...) {
        QFile::remove(caminho);
        throw;
    }
    return caminho;
}

// ------------------------------------------------------------------ e-mail

bool TF_eDocImpressaoBoleto::GerarNotificacaoEnvioBoleto(double SequencialTitulo, bool Enviar) {
    return GerarNotificacaoEnvioBoleto(SequencialTitulo, QString(), Enviar);
}

bool TF_eDocImpressaoBoleto::GerarNotificacaoEnvioBoleto(double SequencialTitulo,
                                                         const QString& Caminho, bool Enviar) {
    if (!Enviar)
        return true;
    const plat::Value titulo = chave(SequencialTitulo);
    {
        plat::Query q;
        q.sql().setText(
            QStringLiteral("SELECT P.ENVIAR_EMAIL_BOLETO FROM TALDA_FIN.TITULO_RECEBER T "
                           "JOIN TALDA_FIN.PARAMETROS P ON P.CODIGO_EMPRESA = T.CODIGO_EMPRESA "
                           "WHERE T.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER"));
        q.paramByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).setValue(titulo);
        q.open();
        if (q.isEmpty() || q.field(0).asInteger() != 1)
            return true;
    }
    plat::Query qryDadosEmail;
    qryDadosEmail.sql().setText(QStringLiteral(
        "SELECT A.ASSUNTO, A.MENSAGEM, PN.ID_PROCESSO_NOTIFICACAO, PN.REMETENTE_DEFAULT, "
        "C.ID_ENTIDADE, "
        "       C.RAZAO_SOCIAL, C.CGC CLIENTE_CNPJ, E.CGC EMPRESA_CNPJ, E.RAZAO_SOCIAL "
        "EMPRESA_RAZAO_SOCIAL, "
        "       E.ENDERECO EMPRESA_ENDERECO, E.CEP EMPRESA_CEP, E.UF EMPRESA_UF, E.CIDADE "
        "EMPRESA_CIDADE, "
        "       T.CODIGO_EMPRESA, T.SEQUENCIAL_TITULO_RECEBER, T.DATA_VENCIMENTO, NS.NUMERO_NOTA "
        "NOTA_SAIDA "
        "  FROM TALDA_FIN.TITULO_RECEBER T "
        "  JOIN TALDA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE "
        "  JOIN TALDA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = T.CODIGO_EMPRESA "
        "  LEFT JOIN TALDA_FIN.PARAMETROS P ON P.CODIGO_EMPRESA = T.CODIGO_EMPRESA "
        "  LEFT JOIN TALDA.AUTO_TEXTO A ON A.ID_AUTO_TEXTO = P.ID_AUTO_TEXTO "
        "  LEFT JOIN TALDA.PROCESSO_NOTIFICACAO PN ON PN.ID_PROCESSO_NOTIFICACAO = "
        "A.ID_PROCESSO_NOTIFICACAO "
        "  LEFT JOIN TALDA_FIN.RELACIONAMENTO_TITULO_RECEBER R "
        "    ON R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER "
        "  LEFT JOIN TALDA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = R.SEQUENCIAL_NOTA_SAIDA "
        " WHERE T.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER "
        " ORDER BY R.ID_RELACIONAMENTO_TITULO_RECEB LIMIT 1"));
    qryDadosEmail.paramByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).setValue(titulo);
    qryDadosEmail.open();
    TGerenciadorEdoc* janela = GerenciadorEdoc();
    if (qryDadosEmail.isEmpty() && janela) {
        AnexaLogEdoc(
            janela,
            QStringLiteral("Esta empresa não está com parâmetros de Notificação configurados."),
            QColor(Qt::red));
        return true;
    }
    if (qryDadosEmail.isEmpty()) {
        const QString msg = QStringLiteral(
            "ATENÇÃO! Esta empresa não está com parâmetros de Notificação configurados.");
        if (ImpressaoBoletoPelaTelaTituloReceber)
            throw plat::Error(msg);
        plat::messageDlg(msg, plat::MsgType::Warning, plat::Btn::Ok);
        return true;
    }
    auto d = [&](const char* nome) {
        return texto(qryDadosEmail.fieldByName(QString::fromLatin1(nome)));
    };

    QStringList enderecos;
    {
        plat::Query qryEntidade;
        qryEntidade.sql().setText(
            QStringLiteral("SELECT EMAIL FROM TALDA_VEN.ENTIDADE_EMAIL WHERE ID_ENTIDADE = "
                           ":ID_ENTIDADE AND TIPO_MAIL = 'FI' "
                           "ORDER BY ID_ENTIDADE_EMAIL"));
        qryEntidade.paramByName(QStringLiteral("ID_ENTIDADE"))
            .setValue(qryDadosEmail.fieldByName(QStringLiteral("ID_ENTIDADE")).value());
        qryEntidade.open();
        for (qryEntidade.first(); !qryEntidade.eof(); qryEntidade.next())
            enderecos << texto(qryEntidade.field(0));
    }

    frame::TNotificacoes n;
    n.chave = chaveTexto(SequencialTitulo);
    n.tabela = QStringLiteral("TALDA_FIN.TITULO_RECEBER");
    n.remetente = d("REMETENTE_DEFAULT");
    n.destinatario = enderecos.join(u';');
    n.assunto = d("ASSUNTO");
    n.mensagem = d("MENSAGEM");
    n.nome = d("RAZAO_SOCIAL");
    n.codigoEmpresa = qryDadosEmail.fieldByName(QStringLiteral("CODIGO_EMPRESA")).asInteger();
    n.idProcesso = qryDadosEmail.fieldByName(QStringLiteral("ID_PROCESSO_NOTIFICACAO")).asInteger();
    n.Entidade->idEntidade = qryDadosEmail.fieldByName(QStringLiteral("ID_ENTIDADE")).asInteger();
    const std::pair<const char*, QString> tags[] = {
        {"<EMPRESA_CNPJ>", d("EMPRESA_CNPJ")},
        {"<EMPRESA_RAZAO_SOCIAL>", d("EMPRESA_RAZAO_SOCIAL")},
        {"<EMPRESA_ENDERECO>", d("EMPRESA_ENDERECO")},
        {"<EMPRESA_CEP>", d("EMPRESA_CEP")},
        {"<EMPRESA_UF>", d("EMPRESA_UF")},
        {"<EMPRESA_CIDADE>", d("EMPRESA_CIDADE")},
        {"<CLIENTE_CNPJ>", d("CLIENTE_CNPJ")},
        {"<CLIENTE_RAZAO_SOCIAL>", d("RAZAO_SOCIAL")},
        {"<CLIENTE_LISTA_ATRASADOS>", QString()},
        {"<CLIENTE_TOTAL_ATRASADOS>", QString()},
        {"<CLIENTE_LISTA_VENCER>", QString()},
        {"<CLIENTE_TOTAL_VENCER>", QString()},
        {"<CLIENTE_LISTA_ABERTOS>", QString()},
        {"<CLIENTE_TOTAL_ABERTOS>", QString()},
        {"<CLIENTE_LIMITE_CREDITO>", QString()},
        {"<CLIENTE_SALDO_LIMITE_CREDITO>", QString()},
    };
    for (const auto& [tag, valor] : tags)
        n.Entidade->adicionarTag(plat::Value(QString::fromLatin1(tag)), plat::Value(valor));
    const plat::Field& vencimento = qryDadosEmail.fieldByName(QStringLiteral("DATA_VENCIMENTO"));
    n.Entidade->adicionarTag(
        plat::Value(QStringLiteral("<TITULO_DATA_VENCIMENTO>")),
        plat::Value(vencimento.isNull() ? QString()
                                        : plat::fmt::dateTimeToStr(vencimento.asDateTime())));
    n.Entidade->adicionarTag(plat::Value(QStringLiteral("<TITULO_NUMERO_NOTA>")),
                             plat::Value(d("NOTA_SAIDA")));

    const QString arquivo = !Caminho.isEmpty() ? Caminho : carregarBoleto(SequencialTitulo);
    if (!arquivo.isEmpty()) {
        auto anexo = std::make_shared<frame::TAnexo>();
        anexo->nomeArquivo = QFileInfo(arquivo).fileName();
        anexo->caminhoArquivo = arquivo;
        anexo->tamanhoArquivo = frame::TF_Notify::getTamanhoArquivoFormatado(arquivo);
        n.ListaAnexos.push_back(anexo);
        n.Entidade->adicionarTag(plat::Value(QStringLiteral("<LISTA_ANEXO>")),
                                 plat::Value(anexo->nomeArquivo));
    }
    if (n.destinatario.trimmed().isEmpty() || n.remetente.trimmed().isEmpty()) {
        if (janela && !edocSemEnderecoAvisado)
            avisaEnderecoEdoc(janela, titulo, n.remetente.trimmed().isEmpty());
        return false;
    }
    return frame::TF_Notify::notificar({n});
}

}  // namespace boleto
