/*
 * Drives input fields through taps, fed text and key presses, and checks that the field's text,
 * its focus and the on-screen keyboard agree afterwards. The fixture builds one field on a canvas
 * and records its events in a shared log, so tests can check the order of events as well as the
 * final state. Text is fed to the engine's input and not to a field, so it arrives only where the
 * keyboard is open.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/ui/ui_test_support.h"

namespace vexa {
namespace {

using testing::UiTest;

class InputFieldTest : public UiTest {
protected:
    void SetUp() override {
        canvas_ = &MakeCanvas();
        field_ = &MakeField("NameField", {0, 300});
        Step();
    }
    InputField& MakeField(const std::string& name, Vec2 at) {
        Image& back = MakeImage(name, *canvas_, at, {500, 80});
        InputField& f = back.gameObject().AddComponent<InputField>();
        Text& label = MakeRect(name + "Text", back.gameObject(), {0, 0}, {480, 70}).AddComponent<Text>();
        Text& hint = MakeRect(name + "Placeholder", back.gameObject(), {0, 0}, {480, 70}).AddComponent<Text>();
        hint.text = "Escribe un nombre";
        f.textComponent = Ref<Text>(label);
        f.placeholder = Ref<Graphic>(hint);
        // The name is captured by value because the parameter is a reference that may end with the
        // call. It starts each entry, so two fields can share one log.
        f.onValueChanged.AddListener([this, name](const std::string& t) { log_.push_back(name + " changed " + t); });
        f.onEndEdit.AddListener([this, name](const std::string& t) { log_.push_back(name + " end " + t); });
        f.onSelect.AddListener([this, name](const std::string&) { log_.push_back(name + " select"); });
        return f;
    }
    void Type(const std::string& text) {
        engine().input().AppendText(text);
        Step();
    }
    // The parameter is written vexa::Key because this method hides the type's plain name inside
    // the class. Calls such as Key(Key::Return) still work, as a name before :: is looked up among
    // types and namespaces only. Press and release each get their own step.
    void Key(vexa::Key key) {
        engine().input().FeedKey(key, true);
        Step();
        engine().input().FeedKey(key, false);
        Step();
    }
    TouchScreenKeyboard& keyboard() { return *engine().FindService<TouchScreenKeyboard>(); }

    GameObject* canvas_ = nullptr;
    InputField* field_ = nullptr;
    std::vector<std::string> log_;
};

using Log = std::vector<std::string>;

TEST_F(InputFieldTest, TappingOpensTheKeyboardAndTypingFillsTheField) {
    Tap(field_->gameObject());
    EXPECT_TRUE(field_->isFocused());
    EXPECT_TRUE(TouchScreenKeyboard::visible());
    Type("Hola ñandú");
    EXPECT_EQ(field_->text(), "Hola ñandú");
    EXPECT_EQ(field_->textComponent->text, "Hola ñandú");
    EXPECT_FALSE(field_->placeholder->enabled());
    // In UTF-8 ú takes two bytes; one Backspace has to remove both.
    Key(Key::Backspace);
    EXPECT_EQ(field_->text(), "Hola ñand");
    Key(Key::Return);
    EXPECT_FALSE(field_->isFocused());
    EXPECT_FALSE(TouchScreenKeyboard::visible());
    EXPECT_EQ(keyboard().status(), TouchScreenKeyboard::Status::Done);
    // Text that arrives in one step gives one change event, not one per character, and Return adds
    // only the end event.
    EXPECT_EQ(log_, (Log{"NameField select", "NameField changed Hola ñandú", "NameField changed Hola ñand", "NameField end Hola ñand"}));
}

TEST_F(InputFieldTest, CharacterLimitCutsTyping) {
    field_->characterLimit = 5;
    Tap(field_->gameObject());
    Type("ñoñoñoño");
    // The limit counts characters, not bytes: these five take eight bytes in UTF-8. SetText is cut
    // by the same rule.
    EXPECT_EQ(field_->text(), "ñoñoñ");
    field_->SetText("abcdefgh");
    EXPECT_EQ(field_->text(), "abcde");
}

TEST_F(InputFieldTest, CancelingPutsTheTextBack) {
    field_->SetTextWithoutNotify("Lola");
    Tap(field_->gameObject());
    Type(" y Pepe");
    EXPECT_EQ(field_->text(), "Lola y Pepe");
    // Escape restores the text the field had when the edit began, and the end event carries that
    // restored text, not the abandoned one.
    Key(Key::Escape);
    EXPECT_EQ(field_->text(), "Lola");
    EXPECT_FALSE(field_->isFocused());
    EXPECT_EQ(log_.back(), "NameField end Lola");
}

TEST_F(InputFieldTest, TappingElsewhereEndsTheEdit) {
    Tap(field_->gameObject());
    Type("Ana");
    Tap(ScreenPoint({0, -600}));
    EXPECT_FALSE(field_->isFocused());
    EXPECT_FALSE(TouchScreenKeyboard::visible());
    EXPECT_EQ(log_.back(), "NameField end Ana");
    EXPECT_EQ(events().currentSelectedGameObject(), nullptr);
    Type("zzz");  // the keyboard is closed: nothing goes anywhere
    EXPECT_EQ(field_->text(), "Ana");
}

TEST_F(InputFieldTest, AnotherFieldTakingTheKeyboardEndsTheFirst) {
    InputField& other = MakeField("OtherField", {0, -300});
    Step();
    Tap(field_->gameObject());
    Type("uno");
    Tap(other.gameObject());
    Type("dos");
    EXPECT_EQ(field_->text(), "uno");
    EXPECT_EQ(other.text(), "dos");
    EXPECT_FALSE(field_->isFocused());
    EXPECT_TRUE(other.isFocused());
    // Searched for rather than compared with the last entry, because the second field's own events
    // follow it.
    EXPECT_NE(std::find(log_.begin(), log_.end(), "NameField end uno"), log_.end());
}

TEST_F(InputFieldTest, NotInteractableFieldStaysClosed) {
    field_->interactable = false;
    Tap(field_->gameObject());
    EXPECT_FALSE(field_->isFocused());
    EXPECT_FALSE(TouchScreenKeyboard::visible());
}

TEST_F(InputFieldTest, PlaceholderShowsOnlyWhileEmpty) {
    EXPECT_TRUE(field_->placeholder->enabled());
    field_->SetText("x");
    EXPECT_FALSE(field_->placeholder->enabled());
    field_->SetText("");
    EXPECT_TRUE(field_->placeholder->enabled());
}

TEST_F(InputFieldTest, NumberPadKeepsDigitsAndControlsNeverGetIn) {
    field_->keyboardType = TouchScreenKeyboardType::NumberPad;
    Tap(field_->gameObject());
    // The letter and the tab are dropped one by one while the digits around them stay, so the
    // input is filtered, not refused as a whole.
    Type("1a2\t3");
    EXPECT_EQ(field_->text(), "123");
}

TEST_F(InputFieldTest, KeyboardOpenedFromCode) {
    TouchScreenKeyboard* k = TouchScreenKeyboard::Open("Mi");
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->status(), TouchScreenKeyboard::Status::Visible);
    Type(" casa");
    EXPECT_EQ(k->text(), "Mi casa");
    k->SetActive(false);
    EXPECT_EQ(k->status(), TouchScreenKeyboard::Status::LostFocus);
    Type("!");
    EXPECT_EQ(k->text(), "Mi casa");
    // Copied before the next Open, so the comparison stays valid even if that call returns the
    // same keyboard object.
    uint64_t session = k->session();
    EXPECT_GT(TouchScreenKeyboard::Open()->session(), session);
}

}  // namespace
}  // namespace vexa
