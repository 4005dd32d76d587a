/*
 * Gives the role screens their common behaviour: the read-only mode of an inactive party, the save
 * button that follows the row's state, the save itself and the question before closing. A
 * TelaPapel listens to the role row's data source and sends both "&Grava" and a Yes to the close
 * question through the same Grava, which hands the row to registry::GravaPapelEntidade. The free
 * functions serve the screens and their detail forms: look-ups, date edits, the person type group
 * and the wording of database errors. Failures travel as exceptions, so a form closes only after
 * its save has returned.
 */
#include "roles/TelaPapel.h"

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QTableView>
#include <vector>

#include "core/Error.h"
#include "db/DataSet.h"
#include "db/DataSource.h"
#include "db/DbError.h"
#include "db/Savepoint.h"
#include "frame/TelaComum.h"
#include "frame/U_TALDA.h"
#include "frame/forms/C_DetailGrid2.h"
#include "ui/Buttons.h"
#include "ui/DBGrid.h"
#include "ui/DataControls.h"
#include "ui/Dialogs.h"
#include "ui/Menus.h"

namespace roles {

namespace {

// A null menu is accepted, as a grid may have none. The item passed as exceto keeps its state,
// which is how "Sair1" stays usable on a read-only screen.
void desligaMenu(plat::PopupMenu* menu, const plat::MenuItem* exceto = nullptr) {
    if (!menu)
        return;
    for (plat::MenuItem* item : menu->items()) {
        if (item != exceto)
            item->setEnabled(false);
    }
}

// Grids stay scrollable, but nothing reached from them edits.
void soLeituraNasGrades(QWidget& tela) {
    // The grid has no meta-object of its own: every table view is listed.
    for (QTableView* v : tela.findChildren<QTableView*>()) {
        auto* g = dynamic_cast<plat::DBGrid*>(v);
        if (!g)
            continue;
        g->setReadOnly(true);
        // The double click is dropped, not disabled, and the active branch of AplicaModoEntidade
        // does not put it back.
        g->onDblClick = nullptr;
        desligaMenu(plat::popupOf(g));
    }
}

// The sentence of the first constraint the error names, by the server's
// constraint field or, failing that, its message; null when none.
const char* fraseDe(const plat::DbError& erro, const FraseRestricao* de,
                    const FraseRestricao* ate) {
    // The list's order matters: the first entry that matches wins, and the message test finds a
    // name anywhere in the text. A name that begins another one belongs after it, since "FK_A" is
    // also found in a message about "FK_AB".
    for (const FraseRestricao* f = de; f != ate; ++f) {
        const QString r = QString::fromUtf8(f->restricao);
        const bool porNome = !erro.constraintName().isEmpty() &&
                             (r.compare(erro.constraintName(), Qt::CaseInsensitive) == 0 ||
                              r.compare(erro.qualifiedConstraintName(), Qt::CaseInsensitive) == 0);
        if (porNome || erro.serverMessage().contains(r, Qt::CaseInsensitive))
            return f->frase;
    }
    return nullptr;
}

}  // namespace

registry::TF_Entidade2_Detalhe& EntidadeAberta() {
    if (!registry::F_Entidade2_Detalhe)
        throw plat::Error(QStringLiteral("Nenhuma entidade aberta."));
    return *registry::F_Entidade2_Detalhe;
}

plat::Field& Campo(plat::DataSet& q, const char* nome) {
    return q.fieldByName(QString::fromLatin1(nome));
}

TelaPapel::TelaPapel(forms::TF_DetailGrid2& tela, plat::DataSet& papel, plat::DataSource& dados,
                     registry::TTipoEntidade tipo)
    : tela_(tela), papel_(papel), dados_(dados), tipo_(tipo) {
    // Every event of the data source asks the row's state again. An inactive party is skipped, or
    // an event would enable the button that AplicaModoEntidade has just disabled.
    escuta_ = dados_.listen([this](plat::DataEvent, plat::Field*) {
        if (!inativa_)
            tela_.B_Grava->setEnabled(papel_.editing());
    });
}

TelaPapel::~TelaPapel() {
    // The listener holds this object's address, so it must go before the object does.
    dados_.unlisten(escuta_);
}

bool TelaPapel::EntidadeAtiva() {
    return EntidadeAberta().qryEntidade.fieldByName(QStringLiteral("ATIVA")).asInteger() != 0;
}

void TelaPapel::AplicaModoEntidade(bool somenteLeitura) {
    inativa_ = somenteLeitura || !EntidadeAtiva();
    // This sets every control alike, so the exceptions must follow it: "&Sair" on again for a
    // read-only screen, "&Grava" by the row's state for an active one.
    frame::SetControlsEnabled(&tela_, !inativa_);
    if (inativa_) {
        soLeituraNasGrades(tela_);
        desligaMenu(tela_.PopupMenu1, tela_.Sair1);
        desligaMenu(tela_.PopupMenu2);
        tela_.B_Sair->setEnabled(true);
        return;
    }
    tela_.B_Grava->setEnabled(papel_.editing());
}

bool TelaPapel::Grava() {
    // An empty dataset that is being edited holds a row just inserted, so it goes on to be stored.
    if (!papel_.active() || (papel_.isEmpty() && !papel_.editing()))
        return true;  // no role row: nothing to store
    // The screen's own values go in before the party's key, so ID_ENTIDADE is the open party's
    // whatever prepara_ wrote there.
    if (papel_.editing() && prepara_)
        prepara_();
    if (papel_.editing()) {
        papel_.fieldByName(QStringLiteral("ID_ENTIDADE"))
            .setValue(
                EntidadeAberta().qryEntidade.fieldByName(QStringLiteral("ID_ENTIDADE")).value());
    }
    // This runs also when the row is not being edited. It raises on failure, so the return below
    // means the row was stored.
    registry::GravaPapelEntidade(papel_, tipo_);
    return true;
}

void TelaPapel::GravaEFecha() {
    // The exit handling comes before the save so that whatever it writes into the row is stored
    // with it.
    tela_.ExecutaOnExit();
    if (Grava())
        tela_.setModalResult(plat::mrOk);
}

void TelaPapel::FechaQuery(bool& canClose) {
    if (!inativa_)
        PerguntaAoFechar(
            tela_, papel_, [this] { return Grava(); }, canClose);
}

void PerguntaAoFechar(forms::TF_DetailGrid2& tela, plat::DataSet& linha,
                      const std::function<bool()>& grava, bool& canClose) {
    // With nothing pending canClose keeps the value the caller gave it, and no question is asked.
    if (!linha.active() || !linha.editing())
        return;
    switch (plat::messageBox(QStringLiteral("Deseja gravar os dados?"), QStringLiteral("Mensagem"),
                             plat::MsgType::Confirmation, plat::Btn::YesNoCancel)) {
        case plat::mrYes:
            tela.ExecutaOnExit();
            canClose = grava();  // a failed save raises and the form stays
            break;
        case plat::mrNo:
            break;
        default:
            canClose = false;
            break;
    }
}

void GravaDetalhe(plat::DataSet& linha) {
    // The savepoint limits a failure to this row's writes; earlier work in the open transaction
    // stays.
    plat::Savepoint marca(frame::db());
    try {
        if (linha.editing())
            linha.post();
        linha.applyUpdates();
        marca.release();
    } catch (...) {
        // The post may have succeeded before applyUpdates failed, and the row has then left edit.
        // It is put back so that the user can correct it and save again.
        if (linha.active() && !linha.editing())
            linha.edit();
        throw;
    }
    // The cache is cleared only once the writes have stood; done earlier, a failed save would lose
    // the pending changes.
    linha.commitUpdates();
}

void LigaPesquisa(plat::DBEdit* edit, plat::SpeedButton* botao, std::function<void()> busca,
                  std::function<void()> saida) {
    botao->onClick = [busca](QWidget&) { busca(); };
    edit->onKeyDown = [botao](QWidget&, int& key, Qt::KeyboardModifiers) {
        // F3 goes through the button, so a disabled look-up does not answer the key either.
        if (key == Qt::Key_F3 && botao->isEnabled())
            botao->click();
    };
    edit->onExit = [saida = std::move(saida)](QWidget&) { saida(); };
}

void DataDoInicio(plat::DBDateEdit* edit) {
    edit->onKeyDown = [edit](QWidget&, int&, Qt::KeyboardModifiers) {
        QString t = edit->text();
        // An untouched mask such as "  /  /    " is empty once its slashes and blanks are gone,
        // and the cursor goes to the start. With "1 /  /    " a digit remains and the cursor
        // stays.
        if (t.remove(QLatin1Char('/')).trimmed().isEmpty())
            edit->setCursorPosition(0);
    };
}

plat::DBRadioGroup* RadioTipoPessoa(QWidget* pai, plat::DataSource* ds) {
    auto* grupo =
        new plat::DBRadioGroup(QStringLiteral("rgTipoPessoa"), QStringLiteral("Tipo Pessoa"), pai);
    grupo->setItems({QStringLiteral("Pessoa Jurídica Agropecuária"),
                     QStringLiteral("Pessoa Jurídica Cooperativa"), QStringLiteral("Pessoa Física"),
                     QStringLiteral("Pessoa Jurídica em Geral")},
                    2);
    // The values pair with the captions by position: the third, "Pessoa Física", stores "F".
    // Reordering one list means reordering the other.
    grupo->values = {QStringLiteral("A"), QStringLiteral("C"), QStringLiteral("F"),
                     QStringLiteral("J")};
    grupo->setDataField(ds, QStringLiteral("TIPO_PESSOA"));
    return grupo;
}

void Destaca(QWidget* w) {
    QFont f = w->font();
    f.setBold(true);
    w->setFont(f);
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, QColor(0x00, 0x00, 0x80));
    w->setPalette(p);
}

void MostraErroGravacao(plat::DataSet& papel) {
    papel.onUpdateError = [](plat::DataSet&, const plat::DbError& e, plat::DataSet::UpdateKind,
                             plat::DataSet::UpdateAction& acao) {
        plat::messageDlg(QStringLiteral("Erro durante a gravação dos dados.\r") + e.serverMessage(),
                         plat::MsgType::Error, plat::Btn::Ok);
        // The user has already been told, so the apply is ended here without a second message.
        acao = plat::DataSet::UpdateAction::Abort;
    };
}

QString FraseDoErro(const plat::DbError& erro, std::initializer_list<FraseRestricao> frases,
                    const QString& senao) {
    // The texts are UTF-8 literals, hence fromUtf8 for the accents.
    if (const char* f = fraseDe(erro, frases.begin(), frases.end()))
        return QString::fromUtf8(f);
    return senao.isEmpty() ? erro.serverMessage() : senao;
}

void MostraFraseRestricao(plat::DataSet& detalheDados, std::initializer_list<FraseRestricao> frases,
                          const QString& senao) {
    // The list is copied into a vector because an initializer_list's array ends with the call,
    // while the handler runs later. Only the pointers are copied, so the strings must outlive the
    // dataset, as literals do.
    detalheDados.onUpdateError = [lista = std::vector<FraseRestricao>(frases), senao](
                                     plat::DataSet&, const plat::DbError& e,
                                     plat::DataSet::UpdateKind, plat::DataSet::UpdateAction& acao) {
        const char* f = fraseDe(e, lista.data(), lista.data() + lista.size());
        const QString texto =
            f ? QString::fromUtf8(f) : (senao.isEmpty() ? e.serverMessage() : senao);
        plat::messageBox(texto, QStringLiteral("Mensagem"), plat::MsgType::Warning, plat::Btn::Ok);
        acao = plat::DataSet::UpdateAction::Abort;
    };
}

}  // namespace roles
