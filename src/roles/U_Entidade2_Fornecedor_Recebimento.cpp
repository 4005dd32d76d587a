/*
 * Builds the page with a supplier's receiving rules and keeps its dependent fields consistent. The
 * constructor writes the SQL of the two lists and binds the controls to the supplier row; the
 * lists have no rows until Abre runs. A typed model id goes through an exit handler, and the
 * search is given the same handler, so both ways share one set of checks. The row's fields are
 * changed from here only while it is in edit, and nothing here posts or commits it.
 */
#include "roles/U_Entidade2_Fornecedor_Recebimento.h"

#include <QGridLayout>
#include <QPalette>
#include <QVBoxLayout>
#include <array>

#include "frame/Pesquisa.h"
#include "frame/TelaComum.h"
#include "frame/U_TALDA.h"
#include "frame/forms/U_PesquisaGlobal.h"
#include "registry/LinhaRotulada.h"
#include "roles/TelaPapel.h"

namespace roles {

namespace {

// One reception form: the code as the supplier row stores it and the caption shown for it. Both
// are plain literals, so the table needs no construction at run time.
struct FormaRecepcao {
    const char* codigo;
    const char* texto;
};

const char* const kSemRegraRecepcao = "Sem Regra Definida";

// Single source for the combo's list, TextoFormaRecepcao and SqlTextoFormaRecepcao; a form added
// here reaches all three. AjustaModelosRecepcao compares codes of its own, so a new form clears
// both models until it is named there too.
const std::array<FormaRecepcao, 5> kFormasRecepcao = {{
    {"0", "Recepcionar pela Etiqueta do Fornecedor usando dados do arquivo"},
    {"1", "Recepcionar pela Etiqueta do Fornecedor usando dados do codbar"},
    {"2", "Recepcionar com Etiqueta Própria e completar dados"},
    {"3", "Recepcionar com Etiqueta Própria manualmente"},
    {"4", "Gerar Etiquetas Automaticamente usando dados do arquivo"},
}};

// The captions hold accented letters, as in "Própria", which reading them as Latin-1 would garble.
QString textoUtf8(const char* s) {
    return QString::fromUtf8(s);
}

// Literal texts only: the codes and captions are this unit's own.
QString literalSql(const char* s) {
    // Doubling the quote keeps a caption containing one inside its SQL literal: D'Agua becomes
    // 'D''Agua'.
    return QLatin1Char('\'') + textoUtf8(s).replace(QLatin1Char('\''), QStringLiteral("''")) +
           QLatin1Char('\'');
}

// Switches the control and its background together: white when editable, the palette's button
// colour when not. The palette is set on the widget itself, so it has to be repainted on each
// change of state.
void pintaEdicao(QWidget* w, bool ligado) {
    w->setEnabled(ligado);
    QPalette p = w->palette();
    p.setColor(QPalette::Base, ligado ? QColor(Qt::white) : w->palette().color(QPalette::Button));
    w->setPalette(p);
}

// The shared dialog is captioned for this look-up only.
void pesquisaComLegenda(plat::DataSet& registro, const frame::PesquisaCampo& c,
                        const QString& legenda) {
    // F_PesquisaGlobal is one dialog shared by other look-ups, and it must exist by now, as it is
    // dereferenced unchecked. Its caption is remembered here and put back both after a normal
    // return and when the search raises.
    forms::TF_PesquisaGlobal& dialogo = *forms::F_PesquisaGlobal;
    const QString antes = dialogo.windowTitle();
    dialogo.setCaption(legenda);
    try {
        frame::Pesquisa(registro, c);
    } catch (...) {
        dialogo.setCaption(antes);
        throw;
    }
    dialogo.setCaption(antes);
}

}  // namespace

// The comparison is exact and does not trim, so an empty code, or one with a blank beside it,
// falls through to the no-rule text.
QString TextoFormaRecepcao(const QString& codigo) {
    for (const FormaRecepcao& f : kFormasRecepcao) {
        if (codigo == QLatin1String(f.codigo))
            return textoUtf8(f.texto);
    }
    return textoUtf8(kSemRegraRecepcao);
}

// Builds CASE coluna WHEN '0' THEN '...' and so on, up to ELSE 'Sem Regra Definida' END. A null
// column equals no WHEN and so takes the ELSE, as an unknown code does. coluna is pasted in
// unquoted and must therefore be a valid SQL expression.
QString SqlTextoFormaRecepcao(const QString& coluna) {
    QString sql = QStringLiteral("CASE ") + coluna;
    for (const FormaRecepcao& f : kFormasRecepcao)
        sql += QStringLiteral(" WHEN ") + literalSql(f.codigo) + QStringLiteral(" THEN ") +
               literalSql(f.texto);
    return sql + QStringLiteral(" ELSE ") + literalSql(kSemRegraRecepcao) + QStringLiteral(" END");
}

AbaRecebimento::AbaRecebimento(QWidget* pagina, plat::Query& fornecedor, plat::DataSource& dados)
    : fornecedor_(fornecedor) {
    Q_OrgaoSanitario.setName(QStringLiteral("Q_OrgaoSanitario"));
    Q_OrgaoSanitario.sql().setText(
        QStringLiteral("SELECT CODIGO FROM TALDA_MAT.V_ORGAO_SANITARIO ORDER BY CODIGO"));
    // The list comes from literals, not from a table. Its first branch is a null code with the
    // no-rule text, cast to a character type so that it fits the codes of the other branches;
    // NULLS FIRST then puts it ahead of "0".
    QString formas = QStringLiteral("SELECT CAST(NULL AS varchar(1)) AS CODIGO, ") +
                     literalSql(kSemRegraRecepcao) + QStringLiteral(" AS TEXTO");
    for (const FormaRecepcao& f : kFormasRecepcao)
        formas += QStringLiteral("\nUNION ALL SELECT ") + literalSql(f.codigo) +
                  QStringLiteral(", ") + literalSql(f.texto);
    Q_FormaRecepcao.setName(QStringLiteral("Q_FormaRecepcao"));
    Q_FormaRecepcao.sql().setText(QStringLiteral("SELECT CODIGO, TEXTO FROM (") + formas +
                                  QStringLiteral(") F ORDER BY CODIGO NULLS FIRST"));
    // Comes last because monta hands the combos the data sources over the two queries set up
    // above.
    monta(pagina, dados);
}

// Installs a layout on pagina, which must not have one yet. The handlers set here capture this, so
// the tab object has to live as long as the controls can raise events.
void AbaRecebimento::monta(QWidget* pagina, plat::DataSource& dados) {
    auto* coluna = new QVBoxLayout(pagina);
    auto* grade = new QGridLayout;
    coluna->addLayout(grade);
    coluna->addStretch();
    int linha = 0;

    cbOrgaoSanitario = new plat::DBLookupCombo(QStringLiteral("cbOrgaoSanitario"), pagina);
    cbOrgaoSanitario->setDataField(&dados, QStringLiteral("ORGAO_SANITARIO"));
    cbOrgaoSanitario->setListSource(&DS_OrgaoSanitario, QStringLiteral("CODIGO"),
                                    QStringLiteral("CODIGO"));
    registry::LinhaGrade(grade, linha, QStringLiteral("Órgão Sanitário"), {cbOrgaoSanitario});
    edtSIF = new plat::DBEdit(QStringLiteral("edtSIF"), pagina);
    edtSIF->setDataField(&dados, QStringLiteral("SIF"));
    edtSIF->setMaxLength(6);
    registry::LinhaGrade(grade, linha, QStringLiteral("Número Inspeção"), {edtSIF});

    cbFormaRecepcao = new plat::DBLookupCombo(QStringLiteral("cbFormaRecepcao"), pagina);
    cbFormaRecepcao->setDataField(&dados, QStringLiteral("FORMA_RECEPCAO_PROD_MAT"));
    cbFormaRecepcao->setListSource(&DS_FormaRecepcao, QStringLiteral("CODIGO"),
                                   QStringLiteral("TEXTO"));
    // The handler reads the code from the supplier row, not from the combo, so the chosen value
    // must already be in the row when onChange runs.
    cbFormaRecepcao->onChange = [this](QWidget&) { AjustaModelosRecepcao(); };
    registry::LinhaGrade(grade, linha, QStringLiteral("Forma Recepção Produtos/Materiais"),
                         {cbFormaRecepcao});

    edtModeloArquivo = new plat::DBEdit(QStringLiteral("edtModeloArquivo"), pagina);
    edtModeloArquivo->setDataField(&dados, QStringLiteral("ID_LAYOUT_ARQUIVO_EXP_REC"));
    btnModeloArquivo =
        new plat::SpeedButton(QStringLiteral("btnModeloArquivo"), QStringLiteral("..."), pagina);
    // The description is a field of the supplier row beside the id. It does not follow the id by
    // itself: the exit handler and limpaModelo keep the two in step.
    txtModeloArquivo = new plat::DBText(QStringLiteral("txtModeloArquivo"), pagina);
    txtModeloArquivo->setDataField(&dados, QStringLiteral("DESCRICAO_MODELO_ARQUIVO"));
    Destaca(txtModeloArquivo);
    registry::LinhaGrade(grade, linha, QStringLiteral("Modelo Arquivo"),
                         {edtModeloArquivo, btnModeloArquivo, txtModeloArquivo});
    LigaPesquisa(
        edtModeloArquivo, btnModeloArquivo, [this] { PesquisaModeloArquivo(); },
        [this] { ModeloArquivoExit(); });

    edtModeloEtiqueta = new plat::DBEdit(QStringLiteral("edtModeloEtiqueta"), pagina);
    edtModeloEtiqueta->setDataField(&dados, QStringLiteral("ID_LAYOUT_ETIQUETA_TERCEIROS"));
    btnModeloEtiqueta =
        new plat::SpeedButton(QStringLiteral("btnModeloEtiqueta"), QStringLiteral("..."), pagina);
    txtModeloEtiqueta = new plat::DBText(QStringLiteral("txtModeloEtiqueta"), pagina);
    txtModeloEtiqueta->setDataField(&dados, QStringLiteral("DESCRICAO_MODELO_ETIQUETA"));
    Destaca(txtModeloEtiqueta);
    registry::LinhaGrade(grade, linha, QStringLiteral("Modelo Etiqueta"),
                         {edtModeloEtiqueta, btnModeloEtiqueta, txtModeloEtiqueta});
    LigaPesquisa(
        edtModeloEtiqueta, btnModeloEtiqueta, [this] { PesquisaModeloEtiqueta(); },
        [this] { ModeloEtiquetaExit(); });
}

// Closing first forces a fresh read, so agencies added since the last call appear.
void AbaRecebimento::Abre() {
    Q_OrgaoSanitario.close();
    Q_OrgaoSanitario.open();
    Q_FormaRecepcao.close();
    Q_FormaRecepcao.open();
}

// A closed supplier query counts as not being raw material, which also keeps the field from being
// read without a row. Type "P" with an active party switches both controls on; "P" with an
// inactive party, or another type, switches them off.
void AbaRecebimento::AjustaInspecaoSanitaria() {
    const bool materiaPrima =
        fornecedor_.active() &&
        Campo(fornecedor_, "TIPO_FORNECEDOR").asString().trimmed() == QLatin1String("P");
    const bool ligado = materiaPrima && TelaPapel::EntidadeAtiva();
    pintaEdicao(edtSIF, ligado);
    pintaEdicao(cbOrgaoSanitario, ligado);
}

// Id and description go together, since a description left behind would name a model the row no
// longer has. The row must be in edit, which the callers check first.
void AbaRecebimento::limpaModelo(const char* id, const char* descricao) {
    Campo(fornecedor_, id).clear();
    Campo(fornecedor_, descricao).clear();
}

// Does nothing outside an edit, so merely looking at a supplier changes no field. Code "0" keeps
// the file model and drops the label model, "1" does the reverse, and "2", "3" or an empty code
// drop both.
void AbaRecebimento::AjustaModelosRecepcao() {
    if (!fornecedor_.editing())
        return;
    const QString forma = Campo(fornecedor_, "FORMA_RECEPCAO_PROD_MAT").asString();
    const bool guardaArquivo = forma == QLatin1String("0");
    const bool guardaEtiqueta = forma == QLatin1String("1") || forma == QLatin1String("4");
    if (!guardaEtiqueta)
        limpaModelo("ID_LAYOUT_ETIQUETA_TERCEIROS", "DESCRICAO_MODELO_ETIQUETA");
    if (!guardaArquivo)
        limpaModelo("ID_LAYOUT_ARQUIVO_EXP_REC", "DESCRICAO_MODELO_ARQUIVO");
}

// A refused model leaves the box empty with the focus in it; the save then
// says whether the reception form needs one.
void AbaRecebimento::ModeloArquivoExit() {
    if (!fornecedor_.editing())
        return;
    // An emptied box is a valid answer: the old description goes and no look-up is made.
    const plat::Value id = Campo(fornecedor_, "ID_LAYOUT_ARQUIVO_EXP_REC").value();
    if (id.isNull()) {
        Campo(fornecedor_, "DESCRICAO_MODELO_ARQUIVO").clear();
        return;
    }
    // The columns listed here are the ones read by name below; a further check needs its column
    // added to this list.
    auto modelo = frame::LookupRow(QStringLiteral("TALDA_VEN.LAYOUT_ARQUIVO_EXP_REC"),
                                   QStringLiteral("DESCRICAO, ATIVO, RECEPCAO"),
                                   QStringLiteral("ID_LAYOUT_ARQUIVO_EXP_REC"), {}, id);
    QString recusa;
    if (!modelo) {
        recusa =
            QStringLiteral("O Modelo Arquivo escolhido não existe ou ainda não foi cadastrado!");
    } else if (modelo->byName(QStringLiteral("ATIVO")).asString() == QLatin1String("0")) {
        recusa = QStringLiteral(
            "O Modelo Arquivo escolhido não está Ativo! Por favor, verifique o Cadastro de Layout "
            "Arquivo Expedição/Recepção!");
    } else if (modelo->byName(QStringLiteral("RECEPCAO")).asString() == QLatin1String("0")) {
        recusa = QStringLiteral(
            "O Modelo Arquivo escolhido não é do Tipo \"Recepção\"! Por favor, verifique o "
            "Cadastro "
            "de Layout Arquivo Expedição/Recepção!");
    }
    if (recusa.isEmpty()) {
        Campo(fornecedor_, "DESCRICAO_MODELO_ARQUIVO")
            .setAsString(modelo->byName(QStringLiteral("DESCRICAO")).asString());
        return;
    }
    // The refused id is cleared and the focus set before the message, so the row is already
    // consistent however erro returns.
    limpaModelo("ID_LAYOUT_ARQUIVO_EXP_REC", "DESCRICAO_MODELO_ARQUIVO");
    edtModeloArquivo->setFocus();
    frame::erro(recusa);
}

// Works as ModeloArquivoExit does, but label models have no reception flag, so existing and being
// active are the two conditions.
void AbaRecebimento::ModeloEtiquetaExit() {
    if (!fornecedor_.editing())
        return;
    const plat::Value id = Campo(fornecedor_, "ID_LAYOUT_ETIQUETA_TERCEIROS").value();
    if (id.isNull()) {
        Campo(fornecedor_, "DESCRICAO_MODELO_ETIQUETA").clear();
        return;
    }
    auto modelo = frame::LookupRow(QStringLiteral("TALDA_VEN.LAYOUT_ETIQUETA_TERCEIROS"),
                                   QStringLiteral("DESCRICAO, ATIVO"),
                                   QStringLiteral("ID_LAYOUT_ETIQUETA_TERCEIROS"), {}, id);
    QString recusa;
    if (!modelo) {
        recusa = QStringLiteral(
            "Modelo Etiqueta escolhido não existe ou ainda não foi cadastrado no Layout Etiqueta "
            "Terceiros!");
    } else if (modelo->byName(QStringLiteral("ATIVO")).asString() == QLatin1String("0")) {
        recusa = QStringLiteral(
            "Modelo Etiqueta escolhido não está Ativo!  Por favor, verifique o Cadastro de Layout "
            "Etiqueta Terceiros!");
    }
    if (recusa.isEmpty()) {
        Campo(fornecedor_, "DESCRICAO_MODELO_ETIQUETA")
            .setAsString(modelo->byName(QStringLiteral("DESCRICAO")).asString());
        return;
    }
    limpaModelo("ID_LAYOUT_ETIQUETA_TERCEIROS", "DESCRICAO_MODELO_ETIQUETA");
    edtModeloEtiqueta->setFocus();
    frame::erro(recusa);
}

// The list offers active reception models only, yet ModeloArquivoExit is still passed as the exit
// step, because it also fills in the description. The description is compared in upper case, so
// the search word has to arrive in upper case to match.
void AbaRecebimento::PesquisaModeloArquivo() {
    frame::PesquisaCampo c;
    c.edit = edtModeloArquivo;
    c.sql = QStringLiteral(
        "SELECT ID_LAYOUT_ARQUIVO_EXP_REC \"Código\", DESCRICAO \"Descrição\"\n"
        "  FROM TALDA_VEN.LAYOUT_ARQUIVO_EXP_REC\n"
        " WHERE RECEPCAO = 1 AND ATIVO = 1 AND UPPER(DESCRICAO) LIKE :WordSearch\n"
        " ORDER BY DESCRICAO");
    c.dialogo = frame::PesquisaDialogo::Global;
    c.campo = QStringLiteral("ID_LAYOUT_ARQUIVO_EXP_REC");
    c.saida = [this] { ModeloArquivoExit(); };
    pesquisaComLegenda(fornecedor_, c, QStringLiteral("Pesquisa Modelo Arquivo"));
}

void AbaRecebimento::PesquisaModeloEtiqueta() {
    frame::PesquisaCampo c;
    c.edit = edtModeloEtiqueta;
    c.sql = QStringLiteral(
        "SELECT ID_LAYOUT_ETIQUETA_TERCEIROS \"Código\", DESCRICAO \"Descrição\",\n"
        "       LEITURAS \"Leituras\"\n"
        "  FROM TALDA_VEN.LAYOUT_ETIQUETA_TERCEIROS\n"
        " WHERE ATIVO = 1 AND UPPER(DESCRICAO) LIKE :WordSearch\n"
        " ORDER BY DESCRICAO");
    c.dialogo = frame::PesquisaDialogo::Global;
    c.campo = QStringLiteral("ID_LAYOUT_ETIQUETA_TERCEIROS");
    c.saida = [this] { ModeloEtiquetaExit(); };
    pesquisaComLegenda(fornecedor_, c, QStringLiteral("Pesquisa Modelo Etiqueta"));
}

}  // namespace roles
