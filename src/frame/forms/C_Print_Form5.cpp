#include "frame/forms/C_Print_Form5.h"

#include <QFileInfo>

#include "core/Error.h"
#include "core/Fmt.h"
#include "db/DataSet.h"
#include "frame/U_DataModule_Library.h"
#include "frame/U_TALDA.h"
#include "frame/forms/C_Print_Form.h"
#include "frame/forms/U_Preview.h"
#include "frame/forms/U_RelatorioExportar.h"
#include "report/Report.h"
#include "ui/Application.h"
#include "xlsx/XlsWriter.h"
#include "xlsx/XlsxWriter.h"

namespace forms {

TF_Print_Form5* F_Print_Form5 = nullptr;

namespace {

// An existing file is replaced only when the user says so.
bool podeGravar(const QString& caminho) {
    if (!QFileInfo::exists(caminho))
        return true;
    return plat::messageDlg(QStringLiteral("O Arquivo informado já existe. \nDeseja sobrescrever "
                                           "o arquivo existente?"),
                            plat::MsgType::Warning, plat::Btn::YesNo) == plat::mrYes;
}

// A value as a spreadsheet program takes what is typed into a cell: a
// number or a date when its text reads as one, else the text.
void poeCelula(plat::xlsx::Sheet& sheet, int row, int column, const plat::Field& field) {
    if (field.isNull())
        return;
    const QString text = field.asString();
    if (const auto number = plat::fmt::strToFloat(text))
        sheet.setNumber(row, column, *number);
    else if (const auto date = plat::fmt::strToDateTime(text))
        sheet.setDateTime(row, column, *date);
    else
        sheet.setText(row, column, text);
}

}  // namespace

TF_Print_Form5::TF_Print_Form5(QWidget* owner) : TF_Global_Form(owner) {
    setObjectName(QStringLiteral("F_Print_Form5"));
    setCaption(QStringLiteral("Relatorio"));
    B_Visualiza =
        ToolBar1->insertButton(QStringLiteral("B_Visualiza"), QStringLiteral("&Visualiza"),
                               QStringLiteral("Exibir o relatório em vídeo"), nullptr);
    B_Imprime = ToolBar1->insertButton(QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"),
                                       QStringLiteral("Imprimir o relatório"), nullptr);
    B_Exportar = ToolBar1->insertButton(QStringLiteral("B_Exportar"), QStringLiteral("E&xportar"),
                                        QString(), nullptr);
    B_Exportar->setVisible(false);
    B_Envia = ToolBar1->insertButton(QStringLiteral("B_Envia"), QStringLiteral("&Envia"),
                                     QStringLiteral("Enviar E-mail"), nullptr);
    B_Envia->setVisible(false);
    B_Sair = ToolBar1->insertButton(QStringLiteral("B_Sair"), QStringLiteral("&Sair"),
                                    QStringLiteral("Fechar a janela"), nullptr);
    B_Sair->onClick = [this](QWidget&) { B_SairClick(); };
    siLang = std::make_unique<plat::Translator>(
        frame::DataModule_Library ? &frame::DataModule_Library->siLangDispatcher_Main : nullptr,
        this);
    siLang->addCaption(
        QStringLiteral("B_Visualiza"),
        {QStringLiteral("&Visualiza"), QStringLiteral("&Visualiza"), QStringLiteral("&Preview")});
    siLang->addCaption(
        QStringLiteral("B_Imprime"),
        {QStringLiteral("&Imprime"), QStringLiteral("&Imprime"), QStringLiteral("&Print")});
    siLang->addCaption(QStringLiteral("B_Sair"), {QStringLiteral("&Sair"), QStringLiteral("&Salir"),
                                                  QStringLiteral("E&xit")});
    siLang->apply();
    setKeyPreview(true);
}

void TF_Print_Form5::FormCreate() {
    plat::Application::instance().processMessages();
    ProtegeBotoesImpressao(*this, B_Visualiza, B_Imprime, EventoVisualizaFilho, EventoImprimeFilho,
                           BotaoClicado);
}

bool TF_Print_Form5::B_ConfiguraClick() {
    return plat::Dialogs::current().printSetup(PrintDialog1);
}

void TF_Print_Form5::B_SairClick() {
    closeForm();
}

void TF_Print_Form5::FormKeyPress(QChar& key) {
    enterAsTab(*this, key, true);
}

void TF_Print_Form5::Preview(QObject*, plat::report::Report& report) {
    TF_Preview::Mostra(report);
}

void TF_Print_Form5::exportar_relatorio(plat::DataSet* Q_Registro,
                                        plat::report::Report* ppRelatorio, int NumeroTotalColunas) {
    auto* dialogo = plat::Form::create<TF_RelatorioExportar>();
    dialogo->Q_Registro = Q_Registro;
    dialogo->ppRelatorio = ppRelatorio;
    dialogo->NumeroTotalColunas = NumeroTotalColunas;
    try {
        dialogo->showModal();
    } catch (...) {
        dialogo->release();
        throw;
    }
    dialogo->release();
}

void TF_Print_Form5::exportar_excel(plat::DataSet& Q_Registro, const QString& caminho,
                                    int NumeroTotalColunas) {
    if (!podeGravar(caminho))
        return;
    {
        plat::WaitCursor wait;
        const int colunas = NumeroTotalColunas > 0
                                ? std::min(NumeroTotalColunas, Q_Registro.fieldCount())
                                : Q_Registro.fieldCount();
        plat::xlsx::Sheet sheet;
        int row = 1;
        // The titles go in with the first record, as the sheet was filled.
        for (Q_Registro.first(); !Q_Registro.eof(); Q_Registro.next(), ++row) {
            for (int c = 0; c < colunas; ++c) {
                if (row == 1)
                    sheet.setText(0, c, Q_Registro.field(c).displayLabel());
                poeCelula(sheet, row, c, Q_Registro.field(c));
            }
        }
        if (caminho.endsWith(QStringLiteral(".xls"), Qt::CaseInsensitive))
            plat::xlsx::writeXls(sheet, caminho);
        else
            plat::xlsx::writeXlsx(sheet, caminho);
    }
    plat::messageDlg(QStringLiteral("Relatório exportado com sucesso"), plat::MsgType::Information,
                     plat::Btn::Ok);
    AbrePlanilha(caminho);
}

void TF_Print_Form5::exportar_excel2(plat::DataSet& Q_Registro, const QString& caminho) {
    if (!podeGravar(caminho))
        return;
    try {
        plat::xlsx::writeXlsx(plat::xlsx::sheetFromDataSet(Q_Registro, QStringLiteral("Relatório")),
                              caminho);
        if (plat::messageBox(
                QStringLiteral("Exportação concluída! \nDeseja visualizar a planilha?"),
                QStringLiteral(".:: Processo Concluído ::."), plat::MsgType::Confirmation,
                plat::Btn::YesNo) == plat::mrYes) {
            AbrePlanilha(caminho);
        }
    } catch (const plat::SilentAbort&) {
        throw;
    } catch (const std::exception&) {
        plat::messageDlg(QStringLiteral("Erro ao Gerar Arquivo! Por favor verifique se esta "
                                        "instalado o programa: Office ou OpenOffice."),
                         plat::MsgType::Information, plat::Btn::Ok);
    }
}

void TF_Print_Form5::exportar_pdf(plat::report::Report& ppRelatorio, const QString& caminho) {
    if (!podeGravar(caminho))
        return;
    ppRelatorio.exportPdf(caminho);
    plat::messageDlg(QStringLiteral("Relatório exportado com sucesso"), plat::MsgType::Information,
                     plat::Btn::Ok);
}

void TF_Print_Form5::AbrePlanilha(const QString& arquivo) {
    if (frame::AbreArquivo(arquivo))
        return;
    plat::messageBox(QStringLiteral("Não foi possível iniciar o Microsoft Excel ou o OpenOffice.\n"
                                    "Verifique se algum destes softwares estão instalado!"),
                     QStringLiteral(".:: Advertência ::."), plat::MsgType::Warning, plat::Btn::Ok);
}

}  // namespace forms
