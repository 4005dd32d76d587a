/*
 * Talks to the PamCard web service: a context and a list of field values become one SOAP call of
 * "execute", and the answer's key and value pairs are read back. In getPamCard, GetWSTransacional
 * checks the address and builds the client, requisicao names the context and the fields through
 * two tables indexed by the enums, and the pairs are gathered in a TReturnPamCard. The first
 * pair's value becomes the result code, so the answer's order matters. A refused address or a
 * result code that is not a number is raised as plat::Error.
 */
#include "roles/U_ComunicacaoPamCard.h"

#include <QSettings>

#include "core/Error.h"
#include "soap/Client.h"
#include "wscontracts/other/WS_PamCard.h"

namespace roles {

namespace {

// The provider's own host; a registry row without an address calls it.
const char* const kHostPadrao = "https://www.roadcard.com.br";
// Both paths are joined directly to kHostPadrao, which ends without a slash, so each must begin
// with one.
const char* const kCaminhoWsdl = "/sistemapamcard/services/WSTransacional-wsdl.xml?WSDL";
// getPamCard uses this path when its URLServico is blank, as it passes UseWSDL as false.
const char* const kCaminhoServico = "/sistemapamcard/services/WSTransacional";

// TContext's values index this list without a check in contextTitle, so the order here must follow
// the enum and a new context needs its name at the same position. These names are sent to the
// service as they stand.
const char* const kContextos[] = {
    "FindCard",          "FindFavored",           "FindRNTRC",  "FindFleet",
    "InsertCardFreight", "InsertFreightContract", "CancelTrip", "CloseFreightContract",
};

// clang-format off
const char* const kCampos[kQuantidadeCampos] = {
    "viagem.contratante.documento.numero",  // 0
    "viagem.unidade.documento.tipo",
    "viagem.unidade.documento.numero",
    "viagem.cartao.numero",
    "viagem.favorecido.documento.numero",
    "viagem.favorecido.documento.tipo",
    "viagem.favorecido2.documento.numero",
    "viagem.favorecido2.documento.tipo",
    "viagem.obter.cartao",
    "viagem.obter.conta",
    "viagem.favorecido.documento.qtde",  // 10
    "viagem.favorecido.documento1.tipo",
    "viagem.favorecido.documento1.numero",
    "viagem.favorecido.documento2.tipo",
    "viagem.favorecido.documento2.numero",
    "viagem.veiculo.qtde",
    "viagem.veiculo1.placa",
    "viagem.veiculo2.placa",
    "viagem.veiculo3.placa",
    "viagem.veiculo4.placa",
    "viagem.cartao.numero",  // 20
    "viagem.cartao.numero.controle",
    "viagem.cartao.portador.documento.tipo",
    "viagem.cartao.portador.documento.numero",
    "viagem.cartao.portador.rg",
    "viagem.cartao.portador.uf.rg",
    "viagem.cartao.portador.rg.emissor.id",
    "viagem.cartao.portador.rg.emissao.data",
    "viagem.cartao.portador.rntrc",
    "viagem.cartao.portador.nome",
    "viagem.cartao.portador.data.nascimento",  // 30
    "viagem.cartao.portador.nacionalidade.id",
    "viagem.cartao.portador.naturalidade.ibge",
    "viagem.cartao.portador.sexo",
    "viagem.cartao.portador.endereco.logradouro",
    "viagem.cartao.portador.endereco.numero",
    "viagem.cartao.portador.endereco.complemento",
    "viagem.cartao.portador.endereco.bairro",
    "viagem.cartao.portador.endereco.cidade",
    "viagem.cartao.portador.endereco.uf",
    "viagem.cartao.portador.endereco.pais",  // 40
    "viagem.cartao.portador.endereco.cep",
    "viagem.cartao.portador.endereco.propriedade.tipo.id",
    "viagem.cartao.portador.endereco.reside.desde",
    "viagem.cartao.portador.telefone.ddd",
    "viagem.cartao.portador.telefone.numero",
    "viagem.cartao.portador.celular.operadora.id",
    "viagem.cartao.portador.celular.ddd",
    "viagem.cartao.portador.celular.numero",
    "viagem.cartao.portador.email",
    "viagem.cartao.empresa.nome",  // 50
    "viagem.cartao.empresa.cnpj",
    "viagem.cartao.empresa.rntrc",
    "viagem.favorecido.qtde",
    "viagem.favorecido1.tipo",
    "viagem.favorecido1.nome",
    "viagem.favorecido1.data.nascimento",
    "viagem.favorecido1.endereco.logradouro",
    "viagem.favorecido1.endereco.numero",
    "viagem.favorecido1.endereco.bairro",
    "viagem.favorecido1.endereco.complemento",  // 60
    "viagem.favorecido1.endereco.cep",
    "viagem.favorecido1.telefone.ddd",
    "viagem.favorecido1.telefone.numero",
    "viagem.favorecido1.meio.pagamento",
    "viagem.favorecido1.cartao.numero",
    "viagem.favorecido1.empresa.nome",
    "viagem.favorecido1.empresa.cnpj",
    "viagem.favorecido1.empresa.rntrc",
    "viagem.favorecido1.documento1.tipo",
    "viagem.favorecido1.documento.qtde",  // 70
    "viagem.favorecido1.documento1.numero",
    "viagem.contrato.numero",
    "viagem.id.cliente",
    "viagem.data.partida",
    "viagem.data.termino",
    "viagem.veiculo1.rntrc",
    "viagem.veiculo2.rntrc",
    "viagem.veiculo3.rntrc",
    "viagem.veiculo4.rntrc",
    "viagem.distancia.km",  // 80
    "viagem.carga.tipo",
    "viagem.carga.natureza",
    "viagem.carga.peso",
    "viagem.carga.perfil.id",
    "viagem.documento.qtde",
    "viagem.documento1.tipo",
    "viagem.documento1.numero",
    "viagem.documento1.serie",
    "viagem.documento1.quantidade",
    "viagem.documento1.especie",  // 90
    "viagem.documento1.cubagem",
    "viagem.documento1.natureza",
    "viagem.documento1.peso",
    "viagem.documento1.mercadoria.valor",
    "viagem.documento1.pessoafiscal.qtde",
    "viagem.documento1.pessoafiscal1.tipo",
    "viagem.documento1.pessoafiscal1.documento.tipo",
    "viagem.documento1.pessoafiscal1.documento.numero",
    "viagem.documento1.pessoafiscal1.nome",
    "viagem.documento1.pessoafiscal1.endereco.logradouro",  // 100
    "viagem.documento1.pessoafiscal1.endereco.numero",
    "viagem.documento1.pessoafiscal1.endereco.complemento",
    "viagem.documento1.pessoafiscal1.endereco.bairro",
    "viagem.documento1.pessoafiscal1.endereco.cidade.ibge",
    "viagem.documento1.pessoafiscal1.endereco.cep",
    "viagem.documento2.tipo",
    "viagem.documento2.numero",
    "viagem.documento2.serie",
    "viagem.documento2.quantidade",
    "viagem.documento2.especie",  // 110
    "viagem.documento2.cubagem",
    "viagem.documento2.natureza",
    "viagem.documento2.peso",
    "viagem.documento2.mercadoria.valor",
    "viagem.documento2.pessoafiscal.qtde",
    "viagem.documento2.pessoafiscal1.tipo",
    "viagem.documento2.pessoafiscal1.documento.tipo",
    "viagem.documento2.pessoafiscal1.documento.numero",
    "viagem.documento2.pessoafiscal1.nome",
    "viagem.documento2.pessoafiscal1.endereco.logradouro",  // 120
    "viagem.documento2.pessoafiscal1.endereco.numero",
    "viagem.documento2.pessoafiscal1.endereco.complemento",
    "viagem.documento2.pessoafiscal1.endereco.bairro",
    "viagem.documento2.pessoafiscal1.endereco.cidade.ibge",
    "viagem.documento2.pessoafiscal1.endereco.cep",
    "viagem.documento2.pessoafiscal2.tipo",
    "viagem.documento2.pessoafiscal2.documento.tipo",
    "viagem.documento2.pessoafiscal2.documento.numero",
    "viagem.documento2.pessoafiscal2.nome",
    "viagem.documento2.pessoafiscal2.endereco.logradouro",  // 130
    "viagem.documento2.pessoafiscal2.endereco.numero",
    "viagem.documento2.pessoafiscal2.endereco.complemento",
    "viagem.documento2.pessoafiscal2.endereco.bairro",
    "viagem.documento2.pessoafiscal2.endereco.cidade.ibge",
    "viagem.documento2.pessoafiscal2.endereco.cep",
    "viagem.documento3.tipo",
    "viagem.documento3.numero",
    "viagem.documento3.serie",
    "viagem.documento3.quantidade",
    "viagem.documento3.especie",  // 140
    "viagem.documento3.cubagem",
    "viagem.documento3.natureza",
    "viagem.documento3.peso",
    "viagem.documento3.mercadoria.valor",
    "viagem.documento3.pessoafiscal.qtde",
    "viagem.documento3.pessoafiscal1.tipo",
    "viagem.documento3.pessoafiscal1.documento.tipo",
    "viagem.documento3.pessoafiscal1.documento.numero",
    "viagem.documento3.pessoafiscal1.nome",
    "viagem.documento3.pessoafiscal1.endereco.logradouro",  // 150
    "viagem.documento3.pessoafiscal1.endereco.numero",
    "viagem.documento3.pessoafiscal1.endereco.complemento",
    "viagem.documento3.pessoafiscal1.endereco.bairro",
    "viagem.documento3.pessoafiscal1.endereco.cidade.ibge",
    "viagem.documento3.pessoafiscal1.endereco.cep",
    "viagem.documento3.pessoafiscal2.tipo",
    "viagem.documento3.pessoafiscal2.documento.tipo",
    "viagem.documento3.pessoafiscal2.documento.numero",
    "viagem.documento3.pessoafiscal2.nome",
    "viagem.documento3.pessoafiscal2.endereco.logradouro",  // 160
    "viagem.documento3.pessoafiscal2.endereco.numero",
    "viagem.documento3.pessoafiscal2.endereco.complemento",
    "viagem.documento3.pessoafiscal2.endereco.bairro",
    "viagem.documento3.pessoafiscal2.endereco.cidade.ibge",
    "viagem.documento3.pessoafiscal2.endereco.cep",
    "viagem.documento4.tipo",
    "viagem.documento4.numero",
    "viagem.documento4.serie",
    "viagem.documento4.quantidade",
    "viagem.documento4.especie",  // 170
    "viagem.documento4.cubagem",
    "viagem.documento4.natureza",
    "viagem.documento4.peso",
    "viagem.documento4.mercadoria.valor",
    "viagem.documento4.pessoafiscal.qtde",
    "viagem.documento4.pessoafiscal1.tipo",
    "viagem.documento4.pessoafiscal1.documento.tipo",
    "viagem.documento4.pessoafiscal1.documento.numero",
    "viagem.documento4.pessoafiscal1.nome",
    "viagem.documento4.pessoafiscal1.endereco.logradouro",  // 180
    "viagem.documento4.pessoafiscal1.endereco.numero",
    "viagem.documento4.pessoafiscal1.endereco.complemento",
    "viagem.documento4.pessoafiscal1.endereco.bairro",
    "viagem.documento4.pessoafiscal1.endereco.cidade.ibge",
    "viagem.documento4.pessoafiscal1.endereco.cep",
    "viagem.documento4.pessoafiscal2.tipo",
    "viagem.documento4.pessoafiscal2.documento.tipo",
    "viagem.documento4.pessoafiscal2.documento.numero",
    "viagem.documento4.pessoafiscal2.nome",
    "viagem.documento4.pessoafiscal2.endereco.logradouro",  // 190
    "viagem.documento4.pessoafiscal2.endereco.numero",
    "viagem.documento4.pessoafiscal2.endereco.complemento",
    "viagem.documento4.pessoafiscal2.endereco.bairro",
    "viagem.documento4.pessoafiscal2.endereco.cidade.ibge",
    "viagem.documento4.pessoafiscal2.endereco.cep",
    "viagem.rota.id",
    "viagem.rota.nome",
    "viagem.origem.cidade.ibge",
    "viagem.origem.cidade.latitude",
    "viagem.origem.cidade.longitude",  // 200
    "viagem.origem.cidade.cep",
    "viagem.destino.cidade.ibge",
    "viagem.destino.cidade.latitude",
    "viagem.destino.cidade.longitude",
    "viagem.destino.cidade.cep",
    "viagem.ponto.qtde",
    "viagem.ponto1.pais.nome",
    "viagem.obter.uf",
    "viagem.veiculo.categoria",
    "viagem.pedagio.cartao.numero",  // 210
    "viagem.pedagio.idavolta",
    "viagem.pedagio.obter.praca",
    "viagem.pedagio.roteirizar",
    "viagem.pedagio.solucao.id",
    "viagem.posto.qtde",
    "viagem.posto1.documento.numero",
    "viagem.frete.valor.bruto",
    "viagem.frete.item.qtde",
    "viagem.frete.item1.tipo",
    "viagem.frete.item1.tarifa.quantidade",  // 220
    "viagem.frete.item1.valor",
    "viagem.parcela.qtde",
    "viagem.parcela1.data",
    "viagem.parcela1.efetivacao.tipo",
    "viagem.parcela1.favorecido.id",
    "viagem.parcela1.numero.cliente",
    "viagem.parcela1.status.id",
    "viagem.parcela1.tipo",
    "viagem.parcela1.valor",
    "viagem.carga.valorunitario",  // 230
    "viagem.diferencafrete.credito",
    "viagem.diferencafrete.debito",
    "viagem.diferencafrete.tarifamotorista",
    "viagem.comprovacao.observacao",
    "viagem.frete.item2.tipo",
    "viagem.frete.item2.tarifa.quantidade",
    "viagem.frete.item2.valor",
    "viagem.documento1.pessoafiscal2.tipo",
    "viagem.documento1.pessoafiscal2.documento.tipo",
    "viagem.documento1.pessoafiscal2.documento.numero",  // 240
    "viagem.documento1.pessoafiscal2.nome",
    "viagem.documento1.pessoafiscal2.endereco.logradouro",
    "viagem.documento1.pessoafiscal2.endereco.numero",
    "viagem.documento1.pessoafiscal2.endereco.complemento",
    "viagem.documento1.pessoafiscal2.endereco.bairro",
    "viagem.documento1.pessoafiscal2.endereco.cidade.ibge",
    "viagem.documento1.pessoafiscal2.endereco.cep",
    "viagem.parcela1.subtipo",
    "viagem.parcela2.data",
    "viagem.parcela2.efetivacao.tipo",  // 250
    "viagem.parcela2.favorecido.id",
    "viagem.parcela2.numero.cliente",
    "viagem.parcela2.status.id",
    "viagem.parcela2.tipo",
    "viagem.parcela2.valor",
    "viagem.parcela2.subtipo",
    "viagem.pedagio.tag.emissor.id",
    "viagem.veiculo.altodesempenho.indicador",
    "viagem.carga.destinacaocomercial.indicador",
    "viagem.retorno.frete.indicador",  // 260
    "viagem.retorno.cep",
    "viagem.retorno.distancia.km",
    "viagem.ciot.emissor.cliente.documento.tipo",
    "viagem.ciot.emissor.cliente.documento.numero",
    "viagem.ciot.emissor.cliente.nome",
    "viagem.ciot.emissor.cliente.rntrc",
    "viagem.contratacao.tipo",
    "viagem.pedagio.roteirizar.tipo",
    "viagem.id",
    "viagem.antt.ciot.numero",  // 270
    "viagem.antt.cancelamento.motivo",
    "viagem.frete.item%s.tipo",
    "viagem.frete.item%s.valor",
};
// clang-format on

// The environment's value, else the settings file's.
QString ler(const QSettings& arquivo, const char* variavel, const char* chave) {
    // The value is trimmed before the test, so a variable holding only blanks counts as not set
    // and the settings file is asked.
    QString valor = qEnvironmentVariable(variavel).trimmed();
    if (valor.isEmpty())
        valor = arquivo.value(QLatin1String(chave)).toString().trimmed();
    return valor;
}

// Reads a whole decimal number and raises instead of falling back to 0, which could pass for a
// real result code. " 12 " gives 12, while "12a" and an empty text raise.
int inteiro(const QString& texto) {
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    // The message quotes the text as it came, blanks included, to show what was really received.
    if (!ok)
        throw plat::Error(QStringLiteral("'%1' não é um valor inteiro válido.").arg(texto));
    return n;
}

// Builds the request that getPamCard sends: the context's name and one key and value record for
// each field with a value, in the order given. The order counts for the freight items, whose keys
// are numbered while the list is walked.
std::unique_ptr<WS_PamCard::requestTO> requisicao(TContext context, const ARFields& fields) {
    auto pedido = std::make_unique<WS_PamCard::requestTO>();
    pedido->setcontext(TTComunicacaoPamCard::contextTitle(context));
    plat::soap::RecordArray itens;
    // Counts the freight items met so far; the first type field raises it to 1, so numbering
    // starts at item1.
    int item = 0;
    for (const RFields& f : fields) {
        // A field without a value is left out of the request altogether, not sent blank. It is
        // skipped before the counter below, so an empty freight item type does not open a new
        // item.
        if (f.value.isEmpty())
            continue;
        auto campo = std::make_unique<WS_PamCard::fieldTO>();
        // The type field opens an item and the value that follows shares its number, so each item
        // must be given as its type and then its value. Two such pairs become item1.tipo,
        // item1.valor, item2.tipo and item2.valor.
        if (f.field == fFreteItemTipo)
            ++item;
        QString chave = TTComunicacaoPamCard::fieldsTitle(f.field);
        // These two titles hold "%s" where the item's number goes: with item at 2,
        // "viagem.frete.item%s.valor" becomes "viagem.frete.item2.valor". The table's other titles
        // carry their numbers already and are sent unchanged.
        if (f.field == fFreteItemTipo || f.field == fFreteItemValor)
            chave.replace(QLatin1String("%s"), QString::number(item));
        campo->setkey(chave);
        campo->setvalue(f.value);
        // The request takes over the records: each moves into the list, and the list moves into
        // the request below.
        itens.push_back(std::move(campo));
    }
    // When no field had a value the list is never set, and the request carries its context alone.
    if (!itens.empty())
        pedido->setfields(std::move(itens));
    return pedido;
}

}  // namespace

// ---------------------------------------------------------------- the answer

QString TReturnPamCard::toString() const {
    // Each pair starts with a carriage return, so the text begins with one, ready to follow a
    // heading. The pairs ("a", "0") and ("b", "x") give "\ra - 0\rb - x"; no pairs give an empty
    // text.
    QString texto;
    for (const TRecResposta& r : FArrayReturn)
        texto += QLatin1Char('\r') + r.codigo + QLatin1String(" - ") + r.valor;
    return texto;
}

// Positions count from 1, so valor(1) is the value getPamCard read the result code from. A
// position outside the answer gives an empty text, which looks the same as a pair whose value is
// empty.
QString TReturnPamCard::valor(int posicao) const {
    if (posicao < 1 || posicao > static_cast<int>(FArrayReturn.size()))
        return {};
    // The check above keeps the index between 0 and the last pair; with three pairs, position 3
    // reads index 2.
    return FArrayReturn[posicao - 1].valor;
}

// The key under which the answer describes a card's status. Only the card look-up has one here;
// for another context the result is empty.
QString TReturnPamCard::status(TContext context) {
    return context == cFinCard ? QStringLiteral("viagem.cartao.status.descricao") : QString();
}

// Exchanges commas and points in a copy, so it converts a number's notation in both directions:
// "1.234,56" becomes "1,234.56", and a second call restores it.
QString TReturnPamCard::TrocaVirgPPto(const QString& texto) {
    QString troca = texto;
    // Each character is changed once, in a single pass. Replacing all commas and then all points
    // would turn the new points back and leave commas alone.
    for (QChar& c : troca) {
        if (c == QLatin1Char(','))
            c = QLatin1Char('.');
        else if (c == QLatin1Char('.'))
            c = QLatin1Char(',');
    }
    return troca;
}

// ---------------------------------------------------------------- the road

TConfiguracaoPamCard LerConfiguracaoPamCard() {
    // The settings come from the user's ini file for "Cobranca", and ler lets an environment
    // variable override each of them. Nothing is cached, so each call reads the current values.
    const QSettings arquivo(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Cobranca"),
                            QStringLiteral("cobranca"));
    TConfiguracaoPamCard c;
    c.ArquivoCa = ler(arquivo, "COBRANCA_PAMCARD_CA_FILE", "pamcard/caFile");
    bool ok = false;
    const int ms = ler(arquivo, "COBRANCA_PAMCARD_TIMEOUT_MS", "pamcard/timeoutMs").toInt(&ok);
    // A text that is not a number, zero or a negative value leaves the structure's own time limit
    // in place: "2500" sets 2.5 seconds, while "0", "-1" and "2s" change nothing.
    if (ok && ms > 0)
        c.TempoLimite = std::chrono::milliseconds(ms);
    return c;
}

// Gives the address to call, or raises. A blank Addr takes the provider's host with the path
// chosen by UseWSDL; a given one is used whole, and UseWSDL then has no effect.
QUrl EnderecoWSTransacional(bool UseWSDL, const QString& Addr) {
    const QString texto =
        Addr.trimmed().isEmpty()
            ? QLatin1String(kHostPadrao) + QLatin1String(UseWSDL ? kCaminhoWsdl : kCaminhoServico)
            : Addr.trimmed();
    // Strict parsing makes a malformed address invalid instead of repairing it. The address must
    // also have a host, use https and carry no user name or password. The error shows it without
    // that user part, so a password typed there does not reach the screen.
    const QUrl url(texto, QUrl::StrictMode);
    // The card holder's data go only to a verified server.
    if (!url.isValid() || url.host().isEmpty() ||
        url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0 ||
        !url.userInfo().isEmpty())
        throw plat::Error(QStringLiteral("Endereço do serviço PamCard recusado: só endereços "
                                         "https são aceitos.\n%1")
                              .arg(url.toDisplayString(QUrl::RemoveUserInfo)));
    return url;
}

std::unique_ptr<plat::soap::Client> GetWSTransacional(bool UseWSDL, const QString& Addr,
                                                      const TConfiguracaoPamCard& configuracao) {
    // The address is checked while the arguments are formed, so a refused one raises before any
    // client exists.
    auto cliente = std::make_unique<plat::soap::Client>(WS_PamCard::WSTransacional,
                                                        EnderecoWSTransacional(UseWSDL, Addr));
    // The authorities file and the time limit must be set before the client is handed out, because
    // getPamCard calls the service with it straight away.
    cliente->setExtraCaFile(configuracao.ArquivoCa);
    cliente->setTimeout(configuracao.TempoLimite);
    return cliente;
}

// ---------------------------------------------------------------- the client

QString TTComunicacaoPamCard::contextTitle(TContext context) {
    // There is no range check here, unlike in fieldsTitle: the context must be one of the eight
    // listed.
    return QLatin1String(kContextos[context]);
}

// The field's number is its position in kCampos, so the table must keep the enum's order. The
// names are not unique: positions 3 and 20 both give "viagem.cartao.numero", so a name cannot be
// turned back into one field.
QString TTComunicacaoPamCard::fieldsTitle(TFields field) {
    // A number outside the table gives an empty name instead of reading past its end.
    if (field < 0 || field >= kQuantidadeCampos)
        return {};
    return QLatin1String(kCampos[field]);
}

// Tells a caller which fields a context takes. The card look-up lists the contracting party's
// document, the unit's document type and number, and the card number; other contexts give an empty
// list. getPamCard does not consult it, so a list that lacks one of these is still sent.
AFields TTComunicacaoPamCard::getFields(TContext context) {
    if (context == cFinCard)
        return {fContratanteDocNum, fUnidadeDocTipo, fUnidadeDocNum, fCartaoNum};
    return {};
}

// Makes one call to the service with a client of its own and returns the answer, which the caller
// then owns. The object itself is not changed; the address and settings are read from its members
// at each call.
std::unique_ptr<TReturnPamCard> TTComunicacaoPamCard::getPamCard(TContext context,
                                                                 const ARFields& fields) const {
    auto cliente = GetWSTransacional(false, URLServico, Configuracao);
    auto argumentos = cliente->arguments(QStringLiteral("execute"));
    // The request is the operation's first argument, at position 0, and the answer's pairs are
    // likewise read from position 0 below.
    argumentos->setRecord(0, requisicao(context, fields));
    const auto resposta = cliente->call(QStringLiteral("execute"), *argumentos);

    auto retorno = std::make_unique<TReturnPamCard>();
    for (const auto& item : resposta->records(0)) {
        // The cast is to a reference, so a record of another type raises std::bad_cast instead of
        // being skipped.
        const auto& campo = dynamic_cast<const WS_PamCard::fieldTO&>(*item);
        // The pairs keep the order in which they arrived, which valor and the result code below
        // rely on.
        retorno->FArrayReturn.push_back({campo.key(), campo.value()});
    }
    // An answer without pairs leaves FCodigoResultado at its initial value. When the first value
    // is not a whole number inteiro raises, and the caller gets no answer object at all, even if
    // other pairs were read.
    if (!retorno->FArrayReturn.empty())
        retorno->FCodigoResultado = inteiro(retorno->FArrayReturn.front().valor);
    return retorno;
}

}  // namespace roles
