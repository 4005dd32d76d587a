/*
 * Links a supplier to families and groups in bulk, with code 0 standing for "all". The group box
 * is open only while the family is not 0, so a group is chosen within a family. Change handlers
 * control that state, while exit handlers fetch the names, and the searches offer only active
 * groups that are not linked yet. SpeedButton2Click turns the two codes into one call of Incluir,
 * asking first when the choice covers more than one pair, and then has the supplier tab refresh
 * its grid.
 */
#include "roles/U_Entidade2_Fornecedor_Grupo_Adiciona.h"

#include <QColor>
#include <QGridLayout>

#include "db/Query.h"
#include "frame/NumEdit.h"
#include "frame/U_TALDA.h"
#include "registry/LinhaRotulada.h"
#include "registry/PesquisaComValores.h"
#include "roles/TelaPapel.h"
#include "roles/U_Entidade2_Fornecedor_Fornecimento.h"
#include "ui/Buttons.h"
#include "ui/Containers.h"
#include "ui/Dialogs.h"

namespace roles {

namespace {

// Captions shown for code 0, telling the user that an empty choice covers everything.
const QString kTodasFamilias = QStringLiteral("<Todas>");
const QString kTodosGrupos = QStringLiteral("<Todos>");

// Codes are whole numbers and not amounts, so there are no decimals and no separator: 1234 is not
// shown as a grouped number.
frame::TNumEdit* caixaNumeroAdiciona(const char* nome, QWidget* pai) {
    auto* e = new frame::TNumEdit(QString::fromLatin1(nome), pai);
    e->setDecimals(0);
    e->setShowSeparator(false);
    e->setFixedWidth(80);
    return e;
}

void mensagemAdiciona(const QString& texto) {
    plat::messageBox(texto, QStringLiteral("Mensagem"), plat::MsgType::Information, plat::Btn::Ok);
}

}  // namespace

TF_Entidade2_Fornecedor_Grupo_Adiciona::TF_Entidade2_Fornecedor_Grupo_Adiciona(AbaFornecimento& aba,
                                                                               QWidget* owner)
    : forms::TFilter5(owner), aba_(aba) {
    setObjectName(QStringLiteral("F_Entidade2_Fornecedor_Grupo_Adiciona"));
    setCaption(QStringLiteral("Família / Grupo"));

    auto* grade = new QGridLayout;
    int linha = 0;
    edFamilia = caixaNumeroAdiciona("edFamilia", body());
    sbPesquisaFamilia =
        new plat::SpeedButton(QStringLiteral("sbPesquisaFamilia"), QStringLiteral("..."), body());
    lblFamilia = new plat::Label(QStringLiteral("lblFamilia"), kTodasFamilias, body());
    registry::LinhaGrade(grade, linha, QStringLiteral("Família"),
                         {edFamilia, sbPesquisaFamilia, lblFamilia});
    edGrupo = caixaNumeroAdiciona("edGrupo", body());
    sbPesquisaGrupo =
        new plat::SpeedButton(QStringLiteral("sbPesquisaGrupo"), QStringLiteral("..."), body());
    lblGrupo = new plat::Label(QStringLiteral("lblGrupo"), kTodosGrupos, body());
    registry::LinhaGrade(grade, linha, QStringLiteral("Grupo"),
                         {edGrupo, sbPesquisaGrupo, lblGrupo});
    grade->setColumnStretch(3, 1);
    bodyLayout()->addLayout(grade);
    bodyLayout()->addStretch();
    Destaca(lblFamilia);
    Destaca(lblGrupo);

    // The two events share the work: each change only opens or closes the group and resets
    // captions, while the database lookup of the name waits until the box is left.
    edFamilia->onChange = [this](QWidget&) { edFamiliaChange(); };
    edFamilia->onExit = [this](QWidget&) { edFamiliaExit(); };
    edGrupo->onExit = [this](QWidget&) { edGrupoExit(); };
    sbPesquisaFamilia->onClick = [this](QWidget&) { sbPesquisaFamiliaClick(); };
    sbPesquisaGrupo->onClick = [this](QWidget&) { sbPesquisaGrupoClick(); };
    // The button is captured by value because the handler outlives this constructor's local
    // variables. Testing isEnabled keeps F3 from opening the group search while the group is
    // closed.
    const auto f3 = [](plat::Edit* e, plat::SpeedButton* b) {
        e->onKeyDown = [b](QWidget&, int& key, Qt::KeyboardModifiers) {
            if (key == Qt::Key_F3 && b->isEnabled())
                b->click();
        };
    };
    f3(edFamilia, sbPesquisaFamilia);
    f3(edGrupo, sbPesquisaGrupo);
    habilitaGrupo(false);
    resize(460, 140);
}

double TF_Entidade2_Fornecedor_Grupo_Adiciona::familia() const {
    return double(edFamilia->Value());
}
double TF_Entidade2_Fornecedor_Grupo_Adiciona::grupo() const {
    return double(edGrupo->Value());
}
// Asked of the tab at every call and not stored, so the searches and the inclusion use the
// supplier the tab has at that moment.
double TF_Entidade2_Fornecedor_Grupo_Adiciona::fornecedor() const {
    return aba_.CodigoFornecedorDaAba().toDouble();
}

// Box, button and background colour change together. Go through this method, or a closed group
// could still be searched or look editable.
void TF_Entidade2_Fornecedor_Grupo_Adiciona::habilitaGrupo(bool sim) {
    edGrupo->setEnabled(sim);
    sbPesquisaGrupo->setEnabled(sim);
    edGrupo->setColor(sim ? QColor(Qt::white) : QColor(0xF0, 0xF0, 0xF0));
}

void TF_Entidade2_Fornecedor_Grupo_Adiciona::FormShow() {
    TFilter5::FormShow();
    // The group starts closed at each show; edFamiliaChange opens it once a family code is
    // entered.
    habilitaGrupo(false);
}

void TF_Entidade2_Fornecedor_Grupo_Adiciona::edFamiliaChange() {
    if (familia() != 0) {
        habilitaGrupo(true);
        // The name of the previous code must not stand beside the new one, so the caption is reset
        // until edFamiliaExit looks up the right name.
        lblFamilia->setCaption(kTodasFamilias);
        return;
    }
    // A group has no meaning without its family. Clearing it makes the pair 0/0, which
    // SpeedButton2Click reads as all families and groups.
    edGrupo->setValue(0);
    lblGrupo->setCaption(kTodosGrupos);
    lblFamilia->setCaption(kTodasFamilias);
    habilitaGrupo(false);
}

void TF_Entidade2_Fornecedor_Grupo_Adiciona::edFamiliaExit() {
    // A code other than 0 is looked up and its name shown; the code itself is not rejected here if
    // the family is unknown.
    if (familia() != 0) {
        lblFamilia->setCaption(
            frame::LookupValue(QStringLiteral("TALDA_MAT.Familia"), QStringLiteral("Nome"),
                               QStringLiteral("Codigo_Familia"), QString(), plat::Value(familia()))
                .toString());
        return;
    }
    lblFamilia->setCaption(kTodasFamilias);
    habilitaGrupo(false);
    edFamilia->setFocus();
}

void TF_Entidade2_Fornecedor_Grupo_Adiciona::edGrupoExit() {
    // Zero or less means no single group, so the caption is set without a query.
    if (grupo() <= 0) {
        lblGrupo->setCaption(kTodosGrupos);
        return;
    }
    plat::Query q;
    q.sql().setText(
        QStringLiteral("SELECT Nome FROM TALDA_MAT.Grupo\n"
                       " WHERE Codigo_Familia = :CODIGO_FAMILIA\n"
                       "   AND Codigo_Grupo = :CODIGO_GRUPO"));
    q.paramByName(QStringLiteral("CODIGO_FAMILIA")).setValue(plat::Value(familia()));
    q.paramByName(QStringLiteral("CODIGO_GRUPO")).setValue(plat::Value(grupo()));
    q.open();
    lblGrupo->setCaption(q.isEmpty() ? QString() : q.field(0).value().toString());
}

// The nested NOT EXISTS tests each group separately. If family 3 has active groups 1 and 2 and the
// supplier is linked only to 1, the family is still listed because of 2; once both are linked it
// disappears. The argument 1 picks the first column, the code, so it must change if the columns
// are reordered.
void TF_Entidade2_Fornecedor_Grupo_Adiciona::sbPesquisaFamiliaClick() {
    // Only the families with an active group the supplier is not linked to.
    const plat::Value v = registry::PesquisaComValores(
        QStringLiteral(
            "SELECT F.CODIGO_FAMILIA \"Código\", F.NOME \"Familia\"\n"
            "  FROM TALDA_MAT.FAMILIA F\n"
            " WHERE EXISTS (SELECT 1 FROM TALDA_MAT.GRUPO G\n"
            "                WHERE G.CODIGO_FAMILIA = F.CODIGO_FAMILIA AND G.ATIVO = 1\n"
            "                  AND NOT EXISTS (SELECT 1 FROM TALDA_MAT.GRUPO_FORNECEDOR GF\n"
            "                                   WHERE GF.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR\n"
            "                                     AND GF.CODIGO_FAMILIA = G.CODIGO_FAMILIA\n"
            "                                     AND GF.CODIGO_GRUPO = G.CODIGO_GRUPO))\n"
            " ORDER BY F.CODIGO_FAMILIA"),
        1, {{QStringLiteral("CODIGO_FORNECEDOR"), plat::Value(fornecedor())}}, false);
    if (v.isNull())
        return;
    // The box is filled first, because edFamiliaExit reads the code from it to find the name.
    edFamilia->setValue(v.toDouble());
    edFamiliaExit();
}

void TF_Entidade2_Fornecedor_Grupo_Adiciona::sbPesquisaGrupoClick() {
    // Stricter than the tests for 0 elsewhere: a negative family is refused too, as the search
    // needs one real family.
    if (familia() <= 0) {
        mensagemAdiciona(QStringLiteral("O código da família não é válido."));
        edFamilia->setFocus();
        return;
    }
    const plat::Value v = registry::PesquisaComValores(
        QStringLiteral("SELECT G.CODIGO_GRUPO \"Código\", G.NOME \"Grupo\"\n"
                       "  FROM TALDA_MAT.GRUPO G\n"
                       " WHERE G.CODIGO_FAMILIA = :CODIGO_FAMILIA AND G.ATIVO = 1\n"
                       "   AND NOT EXISTS (SELECT 1 FROM TALDA_MAT.GRUPO_FORNECEDOR GF\n"
                       "                    WHERE GF.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR\n"
                       "                      AND GF.CODIGO_FAMILIA = G.CODIGO_FAMILIA\n"
                       "                      AND GF.CODIGO_GRUPO = G.CODIGO_GRUPO)\n"
                       " ORDER BY G.CODIGO_GRUPO"),
        1,
        {{QStringLiteral("CODIGO_FAMILIA"), plat::Value(familia())},
         {QStringLiteral("CODIGO_FORNECEDOR"), plat::Value(fornecedor())}},
        false);
    // Closing the search without a choice keeps the group and its caption as they were.
    if (v.isNull())
        return;
    edGrupo->setValue(v.toDouble());
    edGrupoExit();
}

// Works from its arguments alone, so it can be called without an open form. All three are doubles
// and the supplier stands in the middle, so swapped codes would compile without a warning. Zero is
// passed on to the procedure as it is, and an error from the database reaches the caller.
void TF_Entidade2_Fornecedor_Grupo_Adiciona::Incluir(double familia, double fornecedor,
                                                     double grupo) {
    plat::Query q;
    q.setName(QStringLiteral("qryIncluirGrupoFornecedor"));
    q.sql().setText(
        QStringLiteral("CALL PKG_GRUPO_FORNECEDOR.INCLUIR(:P_CODIGO_FAMILIA, :P_CODIGO_FORNECEDOR, "
                       ":P_CODIGO_GRUPO)"));
    q.paramByName(QStringLiteral("P_CODIGO_FAMILIA")).setValue(plat::Value(familia));
    q.paramByName(QStringLiteral("P_CODIGO_FORNECEDOR")).setValue(plat::Value(fornecedor));
    q.paramByName(QStringLiteral("P_CODIGO_GRUPO")).setValue(plat::Value(grupo));
    q.execSql();
}

void TF_Entidade2_Fornecedor_Grupo_Adiciona::SpeedButton2Click() {
    TFilter5::SpeedButton2Click();
    // The codes are read once, before any question is shown, so the test and the call work on the
    // same values.
    const double f = familia(), g = grupo(), codigo = fornecedor();
    // Family 3 with group 7 calls Incluir(3, codigo, 7) without asking. Family 3 with group 0 asks
    // first and passes group 0, and 0 with 0 asks and passes 0 for both. Other pairs, such as a
    // negative family, match no branch and include nothing.
    if (f > 0 && g > 0) {
        Incluir(f, codigo, g);
    } else if (f > 0) {
        if (plat::messageDlg(QStringLiteral("Deseja incluir todos os registros da familia \"%1\" ?")
                                 .arg(lblFamilia->caption()),
                             plat::MsgType::Information, plat::Btn::YesNo) == plat::mrYes)
            Incluir(f, codigo, 0);
    } else if (f == 0 && g == 0) {
        if (plat::messageDlg(QStringLiteral("Deseja incluir todas as familias e grupos ?"),
                             plat::MsgType::Confirmation, plat::Btn::YesNo) == plat::mrYes)
            Incluir(0, codigo, 0);
    }
    // Runs in every case, also after a "no". No keys are passed, since an inclusion may add many
    // rows and there is no single one to stand on.
    aba_.AtualizaGridFamiliaGrupo();
}

}  // namespace roles
