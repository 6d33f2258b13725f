#include "support/fake_com_port.h"
#include "platform/comport/comport.h"

#include <cstring>

bool Fake_Com_Port::open(const Com_Line& with) {
    if (fail_open)
        return false;
    is_open = true;
    line = with;
    return true;
}

int Fake_Com_Port::write(const char* data, int count) {
    // With the handshake on and CTS off nothing leaves, as on a real line once its time-out ran.
    if (rts_cts && !cts_on)
        return 0;
    const QByteArray bytes(data, count);
    written += bytes;
    if (on_write)
        on_write(*this, bytes);
    return count;
}

int Fake_Com_Port::read(char* data, int count) {
    const int n = qMin(count, static_cast<int>(incoming.size()));
    std::memcpy(data, incoming.constData(), static_cast<size_t>(n));
    incoming.remove(0, n);
    return n;
}

namespace {

// The com layer owns what the factory returns; the fake itself stays with the test, so that it
// can be read after ComClose.
class Fake_Handle final : public Com_Device {
public:
    explicit Fake_Handle(Fake_Com_Port& fake) : fake(fake) {}
    bool open(const Com_Line& line) override { return fake.open(line); }
    void close() override { fake.close(); }
    bool set_flow(bool rts_cts) override { return fake.set_flow(rts_cts); }
    bool set_write_timeout(int ms) override { return fake.set_write_timeout(ms); }
    int write(const char* data, int count) override { return fake.write(data, count); }
    int bytes_waiting() override { return fake.bytes_waiting(); }
    int read(char* data, int count) override { return fake.read(data, count); }
    bool set_dtr(bool on) override { return fake.set_dtr(on); }
    bool cts() override { return fake.cts(); }
    bool dcd() override { return fake.dcd(); }

private:
    Fake_Com_Port& fake;
};

} // namespace

Fake_Com_Ports::Fake_Com_Ports(std::initializer_list<int> ports) {
    for (int number : ports) {
        owned.push_back(std::make_unique<Fake_Com_Port>());
        fakes[number] = owned.back().get();
    }
}

Fake_Com_Ports::Fake_Com_Ports(int number, Fake_Com_Port& fake) {
    fakes[number] = &fake;
}

std::unique_ptr<Com_Device> Fake_Com_Ports::Open(int number) {
    const auto found = fakes.find(number);
    if (found == fakes.end())
        return nullptr;
    return std::make_unique<Fake_Handle>(*found->second);
}

Fake_Com_Ports::~Fake_Com_Ports() {
    // A port the test left open must not outlive its fake.
    for (const auto& [number, fake] : fakes) {
        if (fake->is_open)
            ComClose(number);
    }
}
