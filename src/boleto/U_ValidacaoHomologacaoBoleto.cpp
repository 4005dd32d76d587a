/*
 * Builds a text key from the settings that shape a boleto and either stores it or compares it with
 * the stored one. VerificarHomologacaoBoleto drives the work for the service's current record: it
 * loads the homologation row of the account and species, builds the key, then saves it scrambled
 * while the pair is not homologated or records the differences once it is. The functions that
 * write keys and divergences take their identifiers from the shared HomologacaoBoletoAtual, so
 * that record must be filled before they are called. It is emptied again on each way out of the
 * check, exceptions included.
 */
#include "boleto/U_ValidacaoHomologacaoBoleto.h"

#include <iterator>

#include "boleto/U_EdocImpressaoBoleto.h"
#include "core/Error.h"
#include "db/DataSet.h"
#include "db/Query.h"
#include "frame/Rotinas.h"
#include "frame/U_TALDA.h"
#include "ui/Dialogs.h"

namespace boleto {

// Shared state, not a parameter: the saving and comparing functions below read account, species,
// title, stored key and version from here.
THomologacaoBoleto HomologacaoBoletoAtual;

namespace {

// Position, column of the boleto selection (empty: the value comes from
// elsewhere) and label. Positions 47 to 52 arrive joined in one text.
struct PosicaoChaveHomologacao {
    const char* coluna;
    const char* rotulo;
};

// Position is the index plus one, and the order is part of the stored format. Moving or inserting
// a row makes keys saved earlier line up with the wrong labels, and MontarChaveHomologacao also
// names positions 42, 43, 44, 47 to 52 and 53 by number.
const PosicaoChaveHomologacao kPosicoesChaveHomologacao[] = {
    {"NUMERO_DOCUMENTO_BOLETO", "Número Documento"},
    {"IMPRESSAO_VENCIMENTO_FAT", "Impressão Vencimento"},
    {"COMPLEMENTO_CEDENTE", "Complemento Cedente"},
    {"VALOR_MINIMO_BOLETO", "Valor Mínimo Boleto"},
    {"NAO_EMITE_BOLETO_FATURAMENTO", "Não Imprimir/Enviar Boleto no Faturamento"},
    {"TAXA_ADICIONAL", "Taxa Adicional"},
    {"PERCENTUAL_MORA_DIARIA", "Mora Diária"},
    {"LOCAL_PAGAMENTO", "Local Pagamento"},
    {"CARTEIRA", "Carteira"},
    {"CARTEIRA_IMPRESSAO", "Carteira Boleto"},
    {"ESPECIE_BOLETO", "Espécie Boleto"},
    {"NOME_CEDENTE", "Nome Cedente"},
    {"IMPRIME_ENDERECO_CEDENTE", "Imprime Endereço Cedente"},
    {"ENDERECO_CEDENTE", "Endereço Cedente"},
    {"IMPRIME_SACADOR_AVALISTA", "Imprime Sacador Avalista"},
    {"USO_BANCO_COBRANCA", "Uso Banco"},
    {"IMPRIME_DIGITO_VERIFICADOR", "Imprime Dígito Verificador"},
    {"NOSSO_NUMERO_REGRA_PADRAO", "Seguir Regra Padrão para o Nosso Número"},
    {"ACEITE_COBRANCA", "Aceite"},
    {"CODIGO_CEDENTE_FORMATADO", "Código Cedente Formatado"},
    {"CODIGO_CEDENTE", "Código Cedente"},
    {"DIGITO_CEDENTE", "Dígito Cedente"},
    {"CODIGO_EMPRESA_BANCO", "Código Empresa Banco"},
    {"IDENTIFICACAO_EMPRESA_COBRANCA", "Identificação Empresa"},
    {"SEQ_CONTA_CORRENTE_DEFAULT", "Sequencial Conta Corrente Default"},
    {"CONTA_CORRENTE_DEFAULT", "Conta Corrente Default"},
    {"DIGITO_CONTA_CORRENTE_DEFAULT", "Dígito Conta Corrente Default"},
    {"TIPO_CONTA", "Tipo Conta"},
    {"MULTA", "Multa"},
    {"TIPO_IDENTIFICADOR_BOLETO", "Tipo Identificador Boleto"},
    {"COBRANCA_REGISTRADA", "Cobrança Registrada"},
    {"TIPO_COBRANCA_CARTEIRA", "Tipo Cobrança"},
    {"CIP", "CIP"},
    {"BOLETO_RESPONSABILIDADE", "Responsabilidade Boleto"},
    {"DIAS_PROTESTO", "Dias Protesto"},
    {"CODIGO_CONVENIO_PAGAMENTO", "Convênio Pagamento"},
    {"LINHA_DIGITAVEL_RECIB_PAGADOR", "Imprime Linha Digitável no Recibo do Pagador"},
    {"OPERACAO_DAYCOVAL", "Operação DAYCOVAL"},
    {"CODIGO_CEDENTE_DAYCOVAL", "Código Cedente DAYCOVAL"},
    {"DIGITO_CEDENTE_DAYCOVAL", "Dígito Cedente DAYCOVAL"},
    {"NOME_BENEFICIARIO", "Nome Beneficiário"},
    {"", "Imprime Comprovante Entrega"},
    {"", "Observação"},
    {"", "Posto Agência"},
    {"SEQ_CONTA_CORRESPONDENTE", "Conta Correspondente"},
    {"BANCO_CORRESPONDENTE", "Banco Correspondente"},
    {"", "Agencia Default"},
    {"", "Dígito Agência Default"},
    {"", "Agência Correspondente"},
    {"", "Dígito Agência Correspondente"},
    {"", "Conta Correspondente"},
    {"", "Dígito Conta Correspondente"},
    {"", "Desconto Abatimento Boleto"},
    {"NOSSO_NUMERO_INI", "Início Faixa"},
    {"NOSSO_NUMERO_FIM", "Fim Faixa"},
    {"PREFIXO_BOLETO", "Prefixo/Código Convenio"},
    {"QUANTIDADE_RESTA_MSG", "Quantidade para Aviso"},
    {"FLAG_MENSAGEM", "Exibir Aviso de Término da Faixa"},
};
constexpr int kQuantidadeChaveHomologacao = 58;
// Catches an added or dropped row at compile time; it cannot notice two rows that changed places.
static_assert(std::size(kPosicoesChaveHomologacao) == kQuantidadeChaveHomologacao);

// The field's text, empty for null or for a column the dataset lacks.
QString textoHomologacao(const plat::DataSet& d, const QString& coluna) {
    // A closed or empty dataset also yields empty text. The position stays in the key, so missing
    // data shows up as a changed value and not as a changed count.
    if (!d.active() || d.isEmpty())
        return QString();
    const plat::Field* f = d.findField(coluna);
    return !f || f->isNull() ? QString() : f->asString();
}

plat::Value chaveHomologacao(double v) {
    return plat::Value(static_cast<long long>(v));
}

// A row that never had a version, or holds "0", counts as version "1", the one whose key this code
// builds and compares. A version such as "2" is returned unchanged.
QString versaoHomologacao() {
    const QString v = HomologacaoBoletoAtual.Versao_chave_boleto.trimmed();
    return v.isEmpty() || v == QLatin1String("0") ? QStringLiteral("1") : v;
}

}  // namespace

const QStringList& RotulosChaveHomologacao() {
    // Built once on the first call and then shared, so the returned reference stays valid for the
    // rest of the run.
    static const QStringList rotulos = [] {
        QStringList r;
        for (const auto& p : kPosicoesChaveHomologacao)
            r << QString::fromUtf8(p.rotulo);
        return r;
    }();
    return rotulos;
}

QString MontarChaveHomologacao(const plat::DataSet& boleto, const plat::DataSet& financeiro,
                               const plat::DataSet& parametros, const QString& dadosAgencia,
                               const QString& postoAgencia, const QString& observacao) {
    QStringList partes;
    // The loop adds 53 parts: 46 for positions 1 to 46, one for dadosAgencia and six for 53 to 58.
    // Joining them puts in 52 bars, and dadosAgencia must bring five of its own, which makes the
    // 57 bars that separate 58 values. A different number of bars there changes the count and ends
    // in a count divergence.
    for (int i = 0; i < kQuantidadeChaveHomologacao; ++i) {
        const int posicao = i + 1;
        if (posicao == 42)
            partes << textoHomologacao(financeiro, QStringLiteral("IMPRIME_COMPROVANTE_ENTREGA"));
        else if (posicao == 43)
            partes << observacao;
        else if (posicao == 44)
            partes << postoAgencia;
        else if (posicao == 47)
            partes << dadosAgencia;  // already holds 47 to 52, joined by "|"
        else if (posicao > 47 && posicao <= 52)
            continue;
        else if (posicao == 53)
            partes << textoHomologacao(parametros, QStringLiteral("DESCONTO_ABATIMENTO_BOLETO"));
        else
            partes << textoHomologacao(boleto,
                                       QString::fromLatin1(kPosicoesChaveHomologacao[i].coluna));
    }
    return partes.join(u'|');
}

void LimparHomologacaoAtual() {
    // Assigning a fresh record resets every member to its default, including the zero Id that
    // marks a pair as not found.
    HomologacaoBoletoAtual = THomologacaoBoleto();
}

void LerHomologacaoBoleto(THomologacaoBoleto& registro, double contaCorrente,
                          double especieCobranca) {
    // Clears the global, not registro. The check passes the global itself, so there a missing row
    // leaves Id_homologacao_boleto at 0; a different record would keep its old contents.
    LimparHomologacaoAtual();
    plat::Query q;
    q.sql().setText(QStringLiteral(
        "SELECT /*PRG# 9070*/ id_homologacao_boleto, homologado, chave_boleto, "
        "       to_char(data_chave_boleto, 'DD/MM/YYYY HH24:MI:SS') data_chave_boleto, "
        "       usuario_chave_boleto, versao_chave_boleto "
        "  FROM talda_fin.homologacao_boleto "
        " WHERE sequencial_conta_corrente = :SEQUENCIAL_CONTA_CORRENTE "
        "   AND id_especie_cobranca = :ID_ESPECIE_COBRANCA"));
    q.paramByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"))
        .setValue(chaveHomologacao(contaCorrente));
    q.paramByName(QStringLiteral("ID_ESPECIE_COBRANCA"))
        .setValue(chaveHomologacao(especieCobranca));
    q.open();
    if (q.isEmpty())
        return;
    auto t = [&](const char* c) { return textoHomologacao(q, QString::fromLatin1(c)); };
    registro.Id_homologacao_boleto =
        q.fieldByName(QStringLiteral("ID_HOMOLOGACAO_BOLETO")).asFloat();
    const plat::Field& h = q.fieldByName(QStringLiteral("HOMOLOGADO"));
    // Null is kept apart from text here; the check later treats null, blank and "0" alike.
    registro.Homologado = h.isNull() ? plat::Value() : plat::Value(h.asString());
    registro.Chave_boleto = t("CHAVE_BOLETO");
    registro.Data_chave_boleto = t("DATA_CHAVE_BOLETO");
    registro.Usuario_chave_boleto = t("USUARIO_CHAVE_BOLETO");
    registro.Versao_chave_boleto = t("VERSAO_CHAVE_BOLETO");
    // The pair is filled in only when a row was found. The title is not read here, so the caller
    // sets Sequencial_titulo_receber afterwards.
    registro.sequencial_conta_corrente = contaCorrente;
    registro.Id_especie_cobranca = especieCobranca;
}

// Takes the key already scrambled, replaces the pair's stored key and adds a history row for the
// title. HomologacaoBoletoAtual must hold the pair and the title, since both statements take their
// identifiers from it.
void GravarChaveHomologacao(const QString& chaveEmbaralhada) {
    const THomologacaoBoleto& h = HomologacaoBoletoAtual;
    // Read once so that the key and its history row carry the same moment.
    const QDateTime agora = frame::ServerNow();
    bool numero = false;
    // A version text that is not a number is saved as 1.
    const int versao = versaoHomologacao().toInt(&numero);
    plat::Query q;
    // The nvl turns a null homologado into 0 and leaves an existing value alone, so saving a key
    // never changes the approval itself.
    q.sql().setText(QStringLiteral(
        "UPDATE talda_fin.homologacao_boleto "
        "   SET chave_boleto = :CHAVE_BOLETO, data_chave_boleto = :DATA_CHAVE_BOLETO, "
        "       usuario_chave_boleto = SESSION_USER, versao_chave_boleto = :VERSAO_CHAVE_BOLETO, "
        "       homologado = nvl(homologado, 0) "
        " WHERE id_homologacao_boleto = :ID_HOMOLOGACAO_BOLETO"));
    q.paramByName(QStringLiteral("CHAVE_BOLETO")).setAsString(chaveEmbaralhada);
    q.paramByName(QStringLiteral("DATA_CHAVE_BOLETO")).setAsDateTime(agora);
    q.paramByName(QStringLiteral("VERSAO_CHAVE_BOLETO")).setAsInteger(numero ? versao : 1);
    q.paramByName(QStringLiteral("ID_HOMOLOGACAO_BOLETO"))
        .setValue(chaveHomologacao(h.Id_homologacao_boleto));
    q.execSql();

    plat::Query hist;
    hist.sql().setText(QStringLiteral(
        "INSERT INTO talda_fin.historico_homologacao (id_historico_homologacao, "
        "sequencial_conta_corrente, id_especie_cobranca, tipo, sequencial_titulo_receber, "
        "usuario, data) "
        "VALUES (nextval('talda_fin.sq_historico_homologacao'), :SEQUENCIAL_CONTA_CORRENTE, "
        ":ID_ESPECIE_COBRANCA, 'B', :SEQUENCIAL_TITULO_RECEBER, SESSION_USER, :DATA)"));
    hist.paramByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"))
        .setValue(chaveHomologacao(h.sequencial_conta_corrente));
    hist.paramByName(QStringLiteral("ID_ESPECIE_COBRANCA"))
        .setValue(chaveHomologacao(h.Id_especie_cobranca));
    hist.paramByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))
        .setValue(chaveHomologacao(h.Sequencial_titulo_receber));
    hist.paramByName(QStringLiteral("DATA")).setAsDateTime(agora);
    hist.execSql();
}

// Adds one row per changed setting, tied to the account, species and title in
// HomologacaoBoletoAtual; old and new values are stored as plain text.
void GravarDivergenciaHomologacao(const QString& campo, const QString& valorAntigo,
                                  const QString& valorNovo) {
    const THomologacaoBoleto& h = HomologacaoBoletoAtual;
    plat::Query q;
    q.sql().setText(QStringLiteral(
        "INSERT INTO talda_fin.divergencia_homologacao_boleto (sequencial_conta_corrente, "
        "id_especie_cobranca, sequencial_titulo_receber, campo_alterado, valor_antigo, "
        "valor_novo) "
        "VALUES (:SEQUENCIAL_CONTA_CORRENTE, :ID_ESPECIE_COBRANCA, :SEQUENCIAL_TITULO_RECEBER, "
        ":CAMPO_ALTERADO, :VALOR_ANTIGO, :VALOR_NOVO)"));
    q.paramByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"))
        .setValue(chaveHomologacao(h.sequencial_conta_corrente));
    q.paramByName(QStringLiteral("ID_ESPECIE_COBRANCA"))
        .setValue(chaveHomologacao(h.Id_especie_cobranca));
    q.paramByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))
        .setValue(chaveHomologacao(h.Sequencial_titulo_receber));
    q.paramByName(QStringLiteral("CAMPO_ALTERADO")).setAsString(campo);
    q.paramByName(QStringLiteral("VALOR_ANTIGO")).setAsString(valorAntigo);
    q.paramByName(QStringLiteral("VALOR_NOVO")).setAsString(valorNovo);
    q.execSql();
}

void LimparDivergenciasHomologacao() {
    plat::Query q;
    // Without a condition this also removes the divergences of titles already checked, so calling
    // it in the middle of a batch would empty the batch's report.
    q.sql().setText(QStringLiteral("DELETE FROM talda_fin.divergencia_homologacao_boleto"));
    q.execSql();
}

// Leaves other titles' rows in place, which lets a title be checked again without piling up
// duplicates.
void LimparDivergenciasHomologacaoTitulo(double titulo) {
    plat::Query q;
    q.sql().setText(
        QStringLiteral("DELETE FROM talda_fin.divergencia_homologacao_boleto "
                       " WHERE sequencial_titulo_receber = :SEQUENCIAL_TITULO_RECEBER"));
    q.paramByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).setValue(chaveHomologacao(titulo));
    q.execSql();
}

bool ContarDivergenciasHomologacao() {
    plat::Query q;
    q.sql().setText(
        QStringLiteral("SELECT count(*) quantidade FROM talda_fin.divergencia_homologacao_boleto"));
    q.open();
    // A count query returns one row even when the table is empty, so the field can be read without
    // testing for a result.
    return q.fieldByName(QStringLiteral("QUANTIDADE")).asInteger() > 0;
}

void CompararCamposHomologacao(const QStringList& antigos, const QStringList& novos) {
    // With different lengths the positions no longer correspond, so a single count divergence
    // replaces the comparison by position. The numbers written are the list sizes less one: lists
    // of 58 and 57 entries are recorded as 57 and 56.
    if (antigos.size() != novos.size()) {
        GravarDivergenciaHomologacao(
            QStringLiteral("ALTERAÇÃO NA QUANTIDADE DE REGISTRO QUE COMPÕEM A CHAVE"),
            QString::number(antigos.size() - 1), QString::number(novos.size() - 1));
        plat::messageBox(QStringLiteral("Houve Alteração na quantidade de registro que compõem a "
                                        "chave de homologação!"),
                         QStringLiteral(".:: Erro ::."), plat::MsgType::Warning, plat::Btn::Ok);
        return;
    }
    const QStringList& rotulos = RotulosChaveHomologacao();
    // Stops at 58 because there are no labels beyond that; the sizes are equal here, so the bound
    // on antigos also covers novos. If the third entry goes from "A" to "B", the row written is
    // "Complemento Cedente", "A", "B".
    for (int i = 0; i < kQuantidadeChaveHomologacao && i < antigos.size(); ++i) {
        if (antigos.at(i) != novos.at(i))
            GravarDivergenciaHomologacao(rotulos.at(i), antigos.at(i), novos.at(i));
    }
}

void CompararHomologacao(const QString& chave) {
    // Other versions are left uncompared, as the check builds no key for them and chave arrives
    // empty.
    if (versaoHomologacao() != QLatin1String("1"))
        return;
    QString guardada;
    try {
        // "D" turns the stored text back into the plain key, the reverse of the "E" used when
        // saving, so both sides are compared as plain text.
        guardada = frame::ScrambleText(QStringLiteral("D"), HomologacaoBoletoAtual.Chave_boleto,
                                       QString());
    } catch (const plat::ConvertError&) {
        // A stored key that does not unscramble compares as no key at all:
        // the count divergence tells the user.
        guardada.clear();
    }
    CompararCamposHomologacao(frame::SeparaTexto(guardada, QStringLiteral("|")),
                              frame::SeparaTexto(chave, QStringLiteral("|")));
}

void VerificarHomologacaoBoleto(TF_eDocImpressaoBoleto& servico) {
    plat::DataSet& boleto = servico.Q_Impressao_Boleto_Laser;
    // With no current record there is no title to check; divergences already recorded stay as they
    // are.
    if (!boleto.active() || boleto.isEmpty() || boleto.eof()) {
        LimparHomologacaoAtual();
        return;
    }
    // A batch checks title after title: each check replaces only its own
    // title's divergences, so the batch's report holds every title's.
    LimparDivergenciasHomologacaoTitulo(
        boleto.fieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).asFloat());
    LimparHomologacaoAtual();
    try {
        const plat::Field& correspondente =
            boleto.fieldByName(QStringLiteral("SEQ_CONTA_CORRESPONDENTE"));
        // The correspondent account takes precedence when the title has one; otherwise the default
        // current account identifies the pair.
        const double conta =
            !correspondente.isNull()
                ? correspondente.asFloat()
                : boleto.fieldByName(QStringLiteral("SEQ_CONTA_CORRENTE_DEFAULT")).asFloat();
        const double especie = boleto.fieldByName(QStringLiteral("ID_ESPECIE_COBRANCA")).asFloat();
        LerHomologacaoBoleto(HomologacaoBoletoAtual, conta, especie);
        // Id 0 means no homologation row exists for this account and species, so nothing is saved
        // or compared and no warning appears.
        if (HomologacaoBoletoAtual.Id_homologacao_boleto == 0) {
            LimparHomologacaoAtual();
            return;
        }
        // Set after the load, because LerHomologacaoBoleto resets the whole record; the history
        // and divergence rows need this title.
        HomologacaoBoletoAtual.Sequencial_titulo_receber =
            boleto.fieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).asFloat();
        const QString versao = versaoHomologacao();
        QString chave;
        // For any other version the key stays empty: an unapproved pair then has empty text saved,
        // and an approved one is not compared.
        if (versao == QLatin1String("1"))
            chave = MontarChaveHomologacao(boleto, servico.Q_ParametrosFinanceiro,
                                           servico.Q_Parametros, servico.V_DadosAgenciaBoleto,
                                           servico.V_PostoAgencia, servico.V_ObservacaoBoleto);
        const QString homologado = HomologacaoBoletoAtual.Homologado.isNull()
                                       ? QString()
                                       : HomologacaoBoletoAtual.Homologado.toString().trimmed();
        // Null, blank and "0" mean approval is still pending, so the key is overwritten at each
        // check and the user is warned each time. Any other value freezes the stored key and
        // switches to comparison.
        if (homologado.isEmpty() || homologado == QLatin1String("0")) {
            // Scrambled only here: a homologated pair compares the plain text.
            const QString embaralhada =
                chave.isEmpty() ? QString()
                                : frame::ScrambleText(QStringLiteral("E"), chave, QString());
            GravarChaveHomologacao(embaralhada);
            plat::messageBox(QStringLiteral("ATENÇÃO! Conta Corrente em Homologação!"),
                             QStringLiteral(".:: Advertência ::."), plat::MsgType::Warning,
                             plat::Btn::Ok);
        } else {
            CompararHomologacao(chave);
        }
    } catch (...) {
        // Empties the shared record before passing the error on, so that a failed check does not
        // leave its pair and title behind for later calls.
        LimparHomologacaoAtual();
        throw;
    }
    LimparHomologacaoAtual();
}

}  // namespace boleto
