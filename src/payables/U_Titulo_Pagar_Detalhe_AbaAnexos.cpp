// "Anexos" of the payable title detail: the files attached to the title,
// stored whole in the database and opened from a private copy.
#include <QFile>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/Error.h"
#include "frame/ArquivoPrivado.h"
#include "frame/U_TALDA.h"
#include "payables/U_Titulo_Pagar.h"
#include "payables/U_Titulo_Pagar_Detalhe.h"
#include "payables/U_Titulo_Pagar_Detalhe_Anexos.h"
#include "shell/Shell.h"
#include "ui/Dialogs.h"

namespace payables {

namespace {

const QString kErroAnexoPagar =
    QStringLiteral("Erro ao Abrir o Arquivo! Por favor, anexe novamente!");

}  // namespace

// The whole tab is built here, with nothing opened yet: the queries and their handlers first, then
// the widgets those handlers reach through this. AbreAnexos later gives the query its title and
// opens it, so it has to run after this method.
void TF_Titulo_Pagar_Detalhe::criaAnexos() {
    Q_TituloPagarAnexos = std::make_unique<plat::Query>();
    plat::Query& q = *Q_TituloPagarAnexos;
    q.setName(QStringLiteral("Q_TituloPagarAnexos"));
    // ARQUIVO is left out of the list, so opening the tab does not fetch the bytes of the files.
    // AbreAnexoTitulo reads them for one row when the user asks for it.
    q.sql().setText(QStringLiteral(
        "SELECT /*PRG #4044*/ A.ID_TITULO_PAGAR_ANEXOS, A.SEQUENCIAL_TITULO_PAGAR, A.DESCRICAO, "
        "A.NOME_ARQUIVO FROM TALDA_FIN.TITULO_PAGAR_ANEXOS A "
        "WHERE A.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR "
        "ORDER BY A.ID_TITULO_PAGAR_ANEXOS"));
    // With cached updates a post changes only the local rows. The statements below reach the
    // database when Q_TituloPagarAnexosAfterPost calls applyUpdates.
    q.setCachedUpdates(true);
    UPD_TituloPagarAnexos = std::make_unique<plat::UpdateSql>();
    // The insert does not carry ARQUIVO either. A separate UPDATE writes the bytes once this row
    // exists.
    UPD_TituloPagarAnexos->insertSql().setText(QStringLiteral(
        "INSERT INTO TALDA_FIN.TITULO_PAGAR_ANEXOS /*PRG #4044*/ (ID_TITULO_PAGAR_ANEXOS, "
        "SEQUENCIAL_TITULO_PAGAR, DESCRICAO, NOME_ARQUIVO) VALUES (:ID_TITULO_PAGAR_ANEXOS, "
        ":SEQUENCIAL_TITULO_PAGAR, :DESCRICAO, :NOME_ARQUIVO)"));
    UPD_TituloPagarAnexos->modifySql().setText(QStringLiteral(
        "UPDATE TALDA_FIN.TITULO_PAGAR_ANEXOS /*PRG #4044*/ SET ID_TITULO_PAGAR_ANEXOS = "
        ":ID_TITULO_PAGAR_ANEXOS, SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR, "
        "DESCRICAO = :DESCRICAO, NOME_ARQUIVO = :NOME_ARQUIVO "
        "WHERE ID_TITULO_PAGAR_ANEXOS = :OLD_ID_TITULO_PAGAR_ANEXOS"));
    UPD_TituloPagarAnexos->deleteSql().setText(
        QStringLiteral("DELETE FROM TALDA_FIN.TITULO_PAGAR_ANEXOS /*PRG #4044*/ "
                       "WHERE ID_TITULO_PAGAR_ANEXOS = :OLD_ID_TITULO_PAGAR_ANEXOS"));
    q.setUpdateObject(UPD_TituloPagarAnexos.get());
    // Modifica and Exclui need a row to act on. Their state is worked out again at each open,
    // which is how the reopening after an add or a delete brings them up to date.
    q.afterOpen = [this](plat::DataSet& d) {
        B_ModificaAnexos->setEnabled(!d.isEmpty());
        B_ExcluiAnexos->setEnabled(!d.isEmpty());
    };
    // The key is drawn from the sequence as the row is created, not by the database on insert, so
    // it is already known when the after-post step looks the row up to store its file.
    q.afterInsert = [this](plat::DataSet& d) {
        d.fieldByName(QStringLiteral("ID_TITULO_PAGAR_ANEXOS"))
            .setAsInteger(
                frame::NextSequenceValue(QStringLiteral("TALDA_FIN.SQ_TITULO_PAGAR_ANEXOS")));
        d.fieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))
            .setValue(campo("SEQUENCIAL_TITULO_PAGAR").value());
    };
    // Both texts are trimmed first, so a description made only of spaces counts as empty. The file
    // is checked before the description, and the first failure shows its message and throws, which
    // is what stops the post.
    q.beforePost = [](plat::DataSet& d) {
        auto vazio = [&d](const char* c) {
            return d.fieldByName(QString::fromLatin1(c)).asString().trimmed().isEmpty();
        };
        if (vazio("NOME_ARQUIVO")) {
            plat::messageDlg(QStringLiteral("OPERAÇÃO NÃO PERMITIDA! É Obrigatório anexar um "
                                            "arquivo. Por favor verifique."),
                             plat::MsgType::Error, plat::Btn::Ok);
            throw plat::SilentAbort();
        }
        if (vazio("DESCRICAO")) {
            plat::messageDlg(QStringLiteral("OPERAÇÃO NÃO PERMITIDA! É Obrigatório informar a "
                                            "Descrição do Arquivo. Por favor verifique."),
                             plat::MsgType::Error, plat::Btn::Ok);
            throw plat::SilentAbort();
        }
    };
    q.afterPost = [this](plat::DataSet&) { Q_TituloPagarAnexosAfterPost(); };
    DS_TituloPagarAnexos = std::make_unique<plat::DataSource>(&q);

    auto* v = new QVBoxLayout(tabAnexos);
    auto* barra = new QHBoxLayout();
    B_AdicionaAnexos = new plat::SpeedButton(QStringLiteral("B_AdicionaAnexos"),
                                             QStringLiteral("&Adiciona"), tabAnexos);
    B_AdicionaAnexos->setHint(QStringLiteral("Adiciona Anexo"));
    B_ModificaAnexos = new plat::SpeedButton(QStringLiteral("B_ModificaAnexos"),
                                             QStringLiteral("&Modifica"), tabAnexos);
    B_ModificaAnexos->setHint(QStringLiteral("Modifica Anexo"));
    B_ExcluiAnexos = new plat::SpeedButton(QStringLiteral("B_ExcluiAnexos"),
                                           QStringLiteral("E&xclui"), tabAnexos);
    B_ExcluiAnexos->setHint(QStringLiteral("Exclui Anexo"));
    for (plat::SpeedButton* b : {B_AdicionaAnexos, B_ModificaAnexos, B_ExcluiAnexos})
        barra->addWidget(b);
    barra->addStretch();
    v->addLayout(barra);
    cxGridAnexos = new plat::DBGrid(QStringLiteral("cxGridAnexos"), tabAnexos);
    std::vector<plat::GridColumn> colunas;
    // The order of the pairs matters: the click handler below knows the file column by its
    // position. The captions hold accented letters and are decoded as UTF-8, while the field names
    // are plain ASCII.
    for (const auto& [f, t] :
         {std::pair{"DESCRICAO", "Descrição"}, std::pair{"NOME_ARQUIVO", "Arquivo"}}) {
        plat::GridColumn c(QString::fromLatin1(f), QString::fromUtf8(t));
        c.readOnly = true;
        colunas.push_back(c);
    }
    cxGridAnexos->setColumns(std::move(colunas));
    cxGridAnexos->setReadOnly(true);
    cxGridAnexos->setDataSource(DS_TituloPagarAnexos.get());
    v->addWidget(cxGridAnexos, 1);
    B_AdicionaAnexos->onClick = [this](QWidget&) { B_AdicionaAnexosClick(); };
    B_ModificaAnexos->onClick = [this](QWidget&) { B_ModificaAnexosClick(); };
    B_ExcluiAnexos->onClick = [this](QWidget&) { B_ExcluiAnexosClick(); };
    // A double click needs no test here, because B_ModificaAnexosClick returns by itself when its
    // button is disabled.
    cxGridAnexos->onDblClick = [this](QWidget&) { B_ModificaAnexosClick(); };
    // The "Arquivo" column is a link to the file.
    cxGridAnexos->onClick = [this](QWidget&) {
        // Positions count from zero, so DESCRICAO is 0 and NOME_ARQUIVO is 1. A column put in
        // front of the file name would need this number changed.
        if (cxGridAnexos->selectedIndex() == 1)
            AbreAnexoTitulo();
    };
    // The menu items and their shortcuts call the same handlers as the buttons. Each handler tests
    // its button's state, so Ctrl+Del on an empty list does nothing.
    auto* popup = new plat::PopupMenu(QStringLiteral("PopupMenuAnexos"), cxGridAnexos);
    popup->addItem(QStringLiteral("AdicionaAnexo1"), QStringLiteral("&Adiciona"),
                   QStringLiteral("Ins"), [this] { B_AdicionaAnexosClick(); });
    popup->addItem(QStringLiteral("ModificaAnexo1"), QStringLiteral("&Modifica"),
                   QStringLiteral("Alt+Enter"), [this] { B_ModificaAnexosClick(); });
    popup->addItem(QStringLiteral("ExcluiAnexo1"), QStringLiteral("&Exclui"),
                   QStringLiteral("Ctrl+Del"), [this] { B_ExcluiAnexosClick(); });
    plat::attachPopup(cxGridAnexos, popup);
    // The after-post step reads arquivoAnexado from this form, so the form must exist before any
    // attachment row is posted.
    F_Anexos = plat::Form::create<TF_Titulo_Pagar_Detalhe_Anexos>(this);
}

// Loads the attachments of the current title. The query is closed first so that the new key takes
// effect, and the open fires afterOpen, which sets the buttons.
void TF_Titulo_Pagar_Detalhe::AbreAnexos() {
    plat::Query& q = *Q_TituloPagarAnexos;
    q.close();
    q.paramByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))
        .setValue(campo("SEQUENCIAL_TITULO_PAGAR").value());
    q.open();
}

// The row is in the database with the post; the chosen file's bytes follow.
void TF_Titulo_Pagar_Detalhe::Q_TituloPagarAnexosAfterPost() {
    plat::Query& q = *Q_TituloPagarAnexos;
    // Applied here, the editor's save finds nothing left to apply.
    q.applyUpdates();
    q.commitUpdates();
    // An empty path means that no new file was chosen, for instance when only the description was
    // changed. The bytes already stored then stay as they are.
    const QString arquivo = F_Anexos->arquivoAnexado;
    if (arquivo.isEmpty())
        return;
    QFile f(arquivo);
    // The row itself has been applied by now. A file that cannot be opened raises an error with
    // its path before the UPDATE below is run.
    if (!f.open(QIODevice::ReadOnly))
        throw plat::Error(QStringLiteral("Não foi possível ler o arquivo ") + arquivo);
    plat::Query u;
    // This must come after applyUpdates: for a new attachment the WHERE would match no row before
    // that, and the bytes would go nowhere.
    u.sql().setText(
        QStringLiteral("UPDATE TALDA_FIN.TITULO_PAGAR_ANEXOS /*PRG #4044*/ SET ARQUIVO = :ARQUIVO "
                       "WHERE ID_TITULO_PAGAR_ANEXOS = :ID_TITULO_PAGAR_ANEXOS"));
    u.paramByName(QStringLiteral("ARQUIVO")).setAsBytes(f.readAll());
    u.paramByName(QStringLiteral("ID_TITULO_PAGAR_ANEXOS"))
        .setValue(q.fieldByName(QStringLiteral("ID_TITULO_PAGAR_ANEXOS")).value());
    u.execSql();
    // Forgetting the path keeps the next post, perhaps of another row, from storing this same file
    // again.
    F_Anexos->arquivoAnexado.clear();
}

// A title being inserted is saved before a file can hang on it.
void TF_Titulo_Pagar_Detalhe::salvaTituloNovo() {
    if (titulo().state() != plat::DataSet::State::Insert)
        return;
    salvaTituloAberto();
    // salvaTituloAberto returns to edit by itself only outside goods-return mode. This test covers
    // the other path, so the title is left editable in both.
    if (!editando())
        titulo().edit();
}

// Adds an attachment to a title that is being edited, then reloads the list. A title still being
// inserted is saved first, because the new row copies its SEQUENCIAL_TITULO_PAGAR.
void TF_Titulo_Pagar_Detalhe::B_AdicionaAnexosClick() {
    if (!B_AdicionaAnexos->isEnabled())
        return;
    if (editando()) {
        salvaTituloNovo();
        // When Devolucao() is true the row is put in insert here and the form is simply shown.
        // Otherwise the dataset is handed to the form's own NovoRegistro. Modifica splits in the
        // same way.
        if (Devolucao()) {
            Q_TituloPagarAnexos->insert();
            F_Anexos->showModal();
        } else {
            F_Anexos->NovoRegistro(*Q_TituloPagarAnexos);
        }
    }
    if (!editando())
        titulo().edit();
    AbreAnexos();
}

void TF_Titulo_Pagar_Detalhe::B_ModificaAnexosClick() {
    // Tested here as well as by the button, since the double click and the popup menu call this
    // method directly.
    if (!B_ModificaAnexos->isEnabled())
        return;
    salvaTituloNovo();
    if (Devolucao()) {
        Q_TituloPagarAnexos->edit();
        F_Anexos->showModal();
    } else {
        F_Anexos->AlteraRegistro(*Q_TituloPagarAnexos);
    }
}

void TF_Titulo_Pagar_Detalhe::B_ExcluiAnexosClick() {
    if (!B_ExcluiAnexos->isEnabled())
        return;
    if (Devolucao())
        Q_TituloPagarAnexos->remove();
    else
        F_Anexos->ExcluiRegistro(*Q_TituloPagarAnexos, true, plat::mrNone);
    AbreAnexos();
}

void TF_Titulo_Pagar_Detalhe::AbreAnexoTitulo() {
    plat::Query& a = *Q_TituloPagarAnexos;
    // The grid can be clicked while the list is closed or has no rows, and then there is no key to
    // look up.
    if (!a.active() || a.isEmpty())
        return;
    plat::Query q;
    q.sql().setText(QStringLiteral(
        "SELECT /*PRG #4044*/ NOME_ARQUIVO, ARQUIVO FROM TALDA_FIN.TITULO_PAGAR_ANEXOS "
        "WHERE ID_TITULO_PAGAR_ANEXOS = :ID_TITULO_PAGAR_ANEXOS"));
    q.paramByName(QStringLiteral("ID_TITULO_PAGAR_ANEXOS"))
        .setValue(a.fieldByName(QStringLiteral("ID_TITULO_PAGAR_ANEXOS")).value());
    q.open();
    // The row may have been deleted by someone else since the list was loaded. In that case the
    // click ends without a message.
    if (q.isEmpty())
        return;
    frame::AbreAnexoGuardado(PastaAnexosPagar(),
                             q.fieldByName(QStringLiteral("NOME_ARQUIVO")).asString(),
                             q.fieldByName(QStringLiteral("ARQUIVO")).asBytes(), kErroAnexoPagar);
}

QString TF_Titulo_Pagar_Detalhe::PastaAnexosPagar() {
    // The subfolder is joined on directly, so tempFolder() is expected to end in a separator.
    return plat::shell::tempFolder() + QStringLiteral("TITULO_PAGAR/");
}

}  // namespace payables
