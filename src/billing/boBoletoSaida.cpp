#include "billing/boBoletoSaida.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "billing/boBoleto021.h"
#include "billing/boBoleto104.h"
#include "billing/boBoletoSemRegistro.h"
#include "core/Error.h"
#include "core/Fmt.h"
#include "frame/ArquivoPrivado.h"
#include "frame/Rotinas.h"
#include "frame/forms/U_Preview.h"
#include "report/Printing.h"
#include "shell/Shell.h"
#include "ui/Clock.h"

using namespace Qt::StringLiterals;

namespace billing {

namespace {

// The name in the folder, or, when a file of that name is already there
// (two boletos of one title within a second), the name with "_2", "_3"...
// The file is made at once, empty, so no other run takes the name.
QString CaminhoLivre(const QString& APasta, const QString& ANome) {
    const QString base = ANome.chopped(4);
    QString caminho = APasta + ANome;
    for (int n = 2;; ++n) {
        QFile reserva(caminho);
        if (reserva.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return caminho;
        const QFileInfo existente(caminho);
        if (!existente.exists() && !existente.isSymLink())
            throw plat::Error(
                u"Não foi possível gravar o arquivo %1: %2"_s.arg(caminho, reserva.errorString()));
        caminho = APasta + base + u'_' + QString::number(n) + u".pdf"_s;
    }
}

void Previsualizar(TBoleto& ABoleto) {
    forms::TF_Preview::Mostra(ABoleto, nullptr, ABoleto.title);
}

// The general layout of the title, whatever its bank, with its pages laid out.
std::unique_ptr<TBoleto> BoletoGeral(TboTitulo& ATitulo) {
    auto boleto = std::make_unique<TBoleto>();
    ATitulo.PrepararBoleto(*boleto);
    boleto->prepare();
    return boleto;
}

QImage Monocromatica(const QImage& AImagem) {
    return AImagem.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
}

}  // namespace

QString PastaPrivada() {
    return frame::PastaPrivada(plat::shell::userDataFolder() + u"MORVANTI/"_s);
}

std::unique_ptr<TBoleto> CriarBoleto(TboTitulo& ATitulo) {
    const QString banco = ATitulo.Cedente.ContaBancaria.Banco.Codigo();
    if (banco == u"399"_s && ATitulo.CobrancaRegistrada == 0) {
        auto boleto = std::make_unique<TBoletoSemRegistro>();
        ATitulo.PrepararBoletoSemRegistro(*boleto);
        return boleto;
    }
    if (banco == u"104"_s) {
        auto boleto = std::make_unique<TBoleto104>();
        ATitulo.PrepararBoleto104(*boleto);
        return boleto;
    }
    if (banco == u"021"_s) {
        auto boleto = std::make_unique<TBoleto021>();
        ATitulo.PrepararBoleto021(*boleto);
        return boleto;
    }
    auto boleto = std::make_unique<TBoleto>();
    ATitulo.PrepararBoleto(*boleto);
    return boleto;
}

QString NomeArquivoPDF(const TboTitulo& ATitulo) {
    return u"Tit"_s + frame::NomeArquivoValido(ATitulo.NossoNumero) +
           frame::NomeArquivoValido(ATitulo.NumeroDocumento) +
           plat::fmt::formatDateTime(u"ddmmyyyyhhnnss"_s, plat::Clock::now()) + u".pdf"_s;
}

void GerarArquivoPDF(TBoleto& ABoleto, const QString& AArquivo) {
    ABoleto.prepare();
    ABoleto.exportPdf(AArquivo);
}

void TboTitulo::Visualizar() {
    const std::unique_ptr<TBoleto> boleto = CriarBoleto(*this);
    Previsualizar(*boleto);
}

void TboTitulo::Imprimir() {
    const std::unique_ptr<TBoleto> boleto = CriarBoleto(*this);
    plat::report::printReport(*boleto);
}

// The PDF is drawn straight onto A4 pages: there is no printer to choose for
// it, so the origin of the call changes nothing. It goes to the user's own
// folder; a file that could not be written whole is not left there.
QString TboTitulo::GerarPDF(const QString& Operacao, const QString&,
                            QStringList& MensagemInstrucao) {
    const QString nome = NomeArquivoPDF(*this);
    const std::unique_ptr<TBoleto> boleto = CriarBoleto(*this);
    const QString caminho = CaminhoLivre(PastaPrivada(), nome);
    MensagemInstrucao = boleto->Linhas(u"txtInstrucoes"_s);
    try {
        GerarArquivoPDF(*boleto, caminho);
    } catch (...) {
        QFile::remove(caminho);
        throw;
    }
    if (Operacao.startsWith(u'I'))
        plat::report::printReport(*boleto);
    else if (Operacao.startsWith(u'V'))
        Previsualizar(*boleto);
    return caminho;
}

QString TboTitulo::ModuloHsbc(const QString& Valor1, const QString& Valor2,
                              const QString& Valor3) const {
    double soma = 0;
    for (const QString& valor : {Valor1, Valor2, Valor3}) {
        const std::optional<double> numero = plat::fmt::strToFloat(valor);
        if (!numero)
            throw plat::ConvertError(u"'%1' is not a valid floating point value"_s.arg(valor));
        soma += *numero;
    }
    return plat::fmt::floatToStr(soma);
}

QImage TboTitulo::ImagemBoleto() {
    const std::unique_ptr<TBoleto> boleto = BoletoGeral(*this);
    return Monocromatica(boleto->pageImage(0));
}

// The compensation slip cut from the page it was printed on (the first, unless
// both optional sections pushed it to the second).
QImage TboTitulo::ImagemFichaCompensacao() {
    const std::unique_ptr<TBoleto> boleto = BoletoGeral(*this);
    const std::vector<plat::report::Page>& paginas = boleto->pages();
    for (size_t i = 0; i < paginas.size(); ++i) {
        if (const auto* ficha = paginas[i].findBand(u"bandDetalhe"_s))
            return Monocromatica(boleto->pageImage(int(i)).copy(ficha->rect.toAlignedRect()));
    }
    return {};
}

}  // namespace billing
