#include "frame/forms/U_Relatorio_Default.h"

#include "frame/U_TALDA.h"

namespace forms {

using namespace plat::report;

TF_Relatorio_Default::TF_Relatorio_Default()
    : TF_Relatorio_Default(QStringLiteral("TALDA - Sistemas Corporativos"), QString()) {}

TF_Relatorio_Default::TF_Relatorio_Default(const QString& footerText, const QString& reportTitle) {
    title = reportTitle;
    const double w = contentWidth();
    PageHeaderBand1 = &addBand(BandKind::PageHeader, QStringLiteral("PageHeaderBand1"), 56);
    QRImage1 = &PageHeaderBand1->add<Image>(QStringLiteral("QRImage1"), QRectF(0, 0, 140, 48));
    QRImage1->stretch = true;
    QRImage1->keepAspect = true;
    QRLabel1 = &PageHeaderBand1->addLabel(QStringLiteral("QRLabel1"), QRectF(150, 14, w - 150, 22),
                                          QStringLiteral("Título do Relatório"));
    QRLabel1->alignment = Qt::AlignRight;
    QRLabel1->font.setPointSize(12);
    QRLabel1->font.setBold(true);
    QRLabelEmpresa = &PageHeaderBand1->addLabel(QStringLiteral("QRLabelEmpresa"),
                                                QRectF(150, 0, w - 150, 14), QString());
    QRLabelEmpresa->font.setPointSize(8);
    PageHeaderBand1->add<Line>(QStringLiteral("QRShape1"), QRectF(0, 50, w, 4));

    PageFooterBand1 = &addBand(BandKind::PageFooter, QStringLiteral("PageFooterBand1"), 24);
    PageFooterBand1->add<Line>(QStringLiteral("QRShape2"), QRectF(0, 0, w, 4));
    QRLabel4 =
        &PageFooterBand1->addLabel(QStringLiteral("QRLabel4"), QRectF(0, 6, 220, 16), footerText);
    QRLabel5 = &PageFooterBand1->addLabel(QStringLiteral("QRLabel5"), QRectF(w - 330, 6, 50, 16),
                                          QStringLiteral("Emissão:"));
    QRSysData1 =
        &PageFooterBand1->add<SysData>(QStringLiteral("QRSysData1"), QRectF(w - 278, 6, 130, 16));
    QRSysData1->data = SysData::Data::DateTime;
    QRLabel6 = &PageFooterBand1->addLabel(QStringLiteral("QRLabel6"), QRectF(w - 120, 6, 50, 16),
                                          QStringLiteral("Página:"));
    QRSysData2 =
        &PageFooterBand1->add<SysData>(QStringLiteral("QRSysData2"), QRectF(w - 68, 6, 68, 16));
    QRSysData2->data = SysData::Data::PageNumber;
    for (Item* i :
         std::initializer_list<Item*>{QRLabel4, QRLabel5, QRSysData1, QRLabel6, QRSysData2}) {
        static_cast<TextItem*>(i)->font.setPointSize(8);
    }
    beforePrint = [this](Report&, bool&) { F_Relatorio_DefaultBeforePrint(); };
}

void TF_Relatorio_Default::F_Relatorio_DefaultBeforePrint() {
    CarregaLogotipo();
}

void TF_Relatorio_Default::CarregaLogotipo() {
    if (!QRImage1->enabled || QRImage1Tag != 0)
        return;
    QRImage1Tag = 1;
    try {
        QRImage1->picture = frame::CompanyLogo();
        const qint64 company = frame::CurrentCompany().toInt();
        QRLabelEmpresa->caption = company > 0 ? frame::CompanyName(company) : QString();
    } catch (...) {
        // A company without a logo prints without one.
    }
}

TF_Relatorio_Default5::TF_Relatorio_Default5()
    : TF_Relatorio_Default(QStringLiteral(" TALDA - Sistemas Corporativos"),
                           QStringLiteral("Visualização")) {
    ShapeRodape = &PageFooterBand1->add<Line>(QStringLiteral("ShapeRodape"),
                                              QRectF(0, 22, contentWidth(), 2));
}

}  // namespace forms
