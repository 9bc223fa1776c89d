/*
 * Runs a stack of debug menus whose items show and change values. An item turns an action into a
 * new value, refreshes its text and may name a menu to open, while Stack updates only its top menu
 * and pushes or pops according to what that returns. An item's value lives in the item itself or
 * behind a borrowed pointer with a byte width, and the reading and writing code has to tell these
 * two cases apart.
 */
#include "Lib/Debug/DebugMenu.h"

#include <algorithm>
#include <cstring>
#include <sstream>
#include <utility>

namespace DebugMenu {

namespace {

// Reads a signed value of the stated width, so a byte 0xFF gives -1. memcpy avoids alignment and
// aliasing trouble with the untyped pointer. A null pointer or another width reads as 0.
int32_t readByWidth(const Item::ValuePointer& p) {
    if (p.ptr == nullptr) return 0;
    switch (p.size) {
    case 1: {
        int8_t v;
        std::memcpy(&v, p.ptr, sizeof v);
        return v;
    }
    case 2: {
        int16_t v;
        std::memcpy(&v, p.ptr, sizeof v);
        return v;
    }
    case 4: {
        int32_t v;
        std::memcpy(&v, p.ptr, sizeof v);
        return v;
    }
    default:
        return 0;
    }
}

// A low limit above the high one means no limits, as the constructor without a value sets up with
// 1 and 0. The test is needed because std::clamp is undefined for such a pair.
template <typename T>
T clampIfRange(T v, T lo, T hi) {
    return lo <= hi ? std::clamp(v, lo, hi) : v;
}

}  // namespace

Item::DefaultUpdateFunction::DefaultUpdateFunction() {
    action = &Item::defaultUpdate_Action;
    nextMenu = &Item::defaultUpdate_NextMenu;
}

Item::UpdateFunction& Item::defaultUpdateFunction() {
    // One object serves all items without their own update function, so a change made through the
    // returned reference affects every one of them.
    static DefaultUpdateFunction uf;
    return uf;
}

// The starting value is stored as given; limits apply only once a setter or a step runs.
Item::Item(std::string label, int32_t value, int32_t minimum, int32_t maximum, Menu* sub_menu,
           UpdateFunction* update_function, Formatter formatter)
    : m_label(std::move(label)), m_value(value), m_min(minimum), m_max(maximum), m_sub_menu(sub_menu),
      m_update_function(update_function), m_formatter(std::move(formatter)), m_value_type(1) {
    finishConstruction();
}

// The pointer is kept with a width of 4 bytes, so the variable must outlive the item. m_value only
// starts as a copy; currentInt reads through the pointer.
Item::Item(std::string label, int32_t* value, int32_t minimum, int32_t maximum, Menu* sub_menu,
           UpdateFunction* update_function, Formatter formatter)
    : m_label(std::move(label)), m_value(value != nullptr ? *value : 0), m_min(minimum), m_max(maximum),
      m_sub_menu(sub_menu), m_update_function(update_function), m_formatter(std::move(formatter)),
      m_value_pointer{value, 4}, m_value_type(1) {
    finishConstruction();
}

// Takes a number of choices instead of limits: a count of 5 allows 0 to 4.
Item::Item(std::string label, int32_t value, int32_t count, Menu* sub_menu, UpdateFunction* update_function,
           Formatter formatter)
    : m_label(std::move(label)), m_value(value), m_min(0), m_max(count - 1), m_sub_menu(sub_menu),
      m_update_function(update_function), m_formatter(std::move(formatter)), m_value_type(1) {
    finishConstruction();
}

Item::Item(std::string label, Menu* sub_menu, UpdateFunction* update_function)
    : m_label(std::move(label)), m_min(1), m_max(0), m_sub_menu(sub_menu), m_update_function(update_function) {
    finishConstruction();
}

// Runs in the constructor body, when all members are set, because the formatter already reads the
// item.
void Item::finishConstruction() {
    if (m_update_function == nullptr) m_update_function = &defaultUpdateFunction();
    // The value text is filled from the start.
    if (m_formatter) m_formatter(*this);
}

// The order matters: the action changes the value, the formatter then writes the text for the new
// value, and the next menu is chosen last.
Menu* Item::update(eAction action) {
    if (m_update_function != nullptr && m_update_function->action) m_update_function->action(*this, action);
    if (m_formatter) m_formatter(*this);
    if (m_update_function != nullptr && m_update_function->nextMenu) return m_update_function->nextMenu(*this, action);
    return nullptr;
}

// Narrow targets keep only the low bits: 300 written to one byte becomes 44. Other widths write
// nothing.
void Item::writePointer(int32_t value) {
    ValuePointer& p = m_value_pointer;
    if (p.ptr == nullptr) return;
    switch (p.size) {
    case 1: {
        const auto v = static_cast<int8_t>(value);
        std::memcpy(p.ptr, &v, sizeof v);
        break;
    }
    case 2: {
        const auto v = static_cast<int16_t>(value);
        std::memcpy(p.ptr, &v, sizeof v);
        break;
    }
    case 4:
        std::memcpy(p.ptr, &value, sizeof value);
        break;
    default:
        break;
    }
}

// With a pointer the value is written without applying the limits and m_value stays as it was;
// without one it is clamped. For limits 0 to 10, setting 20 stores 10 in the item but writes 20
// through a 4-byte pointer.
void Item::setValue(int32_t value) {
    if (m_value_pointer.ptr != nullptr) {
        writePointer(value);
    } else {
        m_value = clampIfRange(value, m_min, m_max);
    }
}

// Clamps first, so the item and the pointed variable both receive the limited value.
void Item::setValueBoth(int32_t value) {
    m_value = clampIfRange(value, m_min, m_max);
    writePointer(m_value);
}

void Item::setValue(float value) {
    if (m_value_pointer.ptr == nullptr) {
        m_fvalue = clampIfRange(value, m_fmin, m_fmax);
    } else if (m_value_pointer.size == 4) {
        std::memcpy(m_value_pointer.ptr, &value, sizeof value);
    }
}

// Only the item's own value is clamped at once. A pointed variable keeps its value until a step
// brings it within the new limits.
void Item::setMinMax(int32_t minimum, int32_t maximum) {
    m_min = minimum;
    m_max = maximum;
    m_value = clampIfRange(m_value, m_min, m_max);
}

void Item::setMinMax(float minimum, float maximum) {
    m_fmin = minimum;
    m_fmax = maximum;
    m_fvalue = clampIfRange(m_fvalue, m_fmin, m_fmax);
}

bool Item::valueTypeIsBool() const {
    // A whole-number item limited to exactly 0 and 1 counts as a switch.
    return (m_value_type == 1 || m_value_type == 3) && m_min == 0 && m_max == 1;
}

bool Item::valueRangeIsZero() const {
    return (m_value_type == 1 || m_value_type == 3) && m_min == m_max;
}

int32_t Item::currentInt() const {
    return m_value_pointer.ptr != nullptr ? readByWidth(m_value_pointer) : m_value;
}

float Item::currentFloat() const {
    if (m_value_pointer.ptr == nullptr) return m_fvalue;
    float v = 0.0f;
    if (m_value_pointer.size == 4) std::memcpy(&v, m_value_pointer.ptr, sizeof v);
    return v;
}

// The step grows with the range: the middle one is about a hundredth rounded up to tens, the large
// one about a tenth rounded up to hundreds. A range of 2500 gives 30 and 300. The smallest are 10
// and 100, which is also what a negative range gives, as it counts as 1000.
int32_t Item::calcAdditionalValue_Int(eAction action, int32_t range, int32_t current) {
    const uint32_t r = range < 0 ? 1000u : static_cast<uint32_t>(range);
    uint32_t middle = ((r / 100 + 9) / 10) * 10;
    if (middle < 20) middle = 10;
    uint32_t large = ((r / 10 + 99) / 100) * 100;
    if (large < 200) large = 100;
    switch (action) {
    case StepUp:
        return 1;
    case StepDown:
        return -1;
    case StepUpMore:
        return static_cast<int32_t>(middle);
    case StepDownMore:
        return -static_cast<int32_t>(middle);
    case StepUpMost:
        return static_cast<int32_t>(large);
    case StepDownMost:
        return -static_cast<int32_t>(large);
    case Toggle:
        // Toggling needs exactly two values, a range of 1; a current value of 0 then goes up by
        // one and any other goes down.
        if (r != 1) return 0;
        return current != 0 ? -1 : 1;
    default:
        return 0;
    }
}

// Steps are a thousandth, a hundredth and a tenth of the range: 0.05, 0.5 and 5 for a range of 50.
// A negative range, as limits in reverse order give, counts as 1.
float Item::calcAdditionalValue_Float(eAction action, float range) {
    const float r = range < 0.0f ? 1.0f : range;
    switch (action) {
    case StepUp:
        return r / 1000.0f;
    case StepDown:
        return -r / 1000.0f;
    case StepUpMore:
        return r / 100.0f;
    case StepDownMore:
        return -r / 100.0f;
    case StepUpMost:
        return r / 10.0f;
    case StepDownMost:
        return -r / 10.0f;
    default:
        return 0.0f;
    }
}

void Item::stepInt(eAction action) {
    const bool ranged = m_min <= m_max;
    // A pointed variable may have been changed elsewhere, so it is brought within the limits
    // before stepping: 20 with a maximum of 10 counts as 10.
    const int32_t current =
        m_value_pointer.ptr != nullptr ? clampIfRange(readByWidth(m_value_pointer), m_min, m_max) : m_value;
    // Computed wide: a full 32-bit range reads as negative and so counts as 1000.
    const int64_t wide = static_cast<int64_t>(m_max) - m_min;
    const int32_t range = !ranged ? 1000 : wide > INT32_MAX ? -1 : static_cast<int32_t>(wide);
    const int32_t inc = calcAdditionalValue_Int(action, range, current);
    int32_t next;
    // Wraps only from the limit itself. With limits 0 to 10, a step of 10 from 8 stops at 10, and
    // the next step up goes to 0.
    if (current == m_max && inc > 0) {
        next = m_min;
    } else if (current == m_min && inc < 0) {
        next = m_max;
    } else {
        const int64_t sum = static_cast<int64_t>(current) + inc;
        if (ranged) {
            next = static_cast<int32_t>(std::clamp<int64_t>(sum, m_min, m_max));
        } else {
            // Without limits the sum is cut to 32 bits, so 2147483647 plus 1 continues at
            // -2147483648.
            next = static_cast<int32_t>(static_cast<uint32_t>(sum));
        }
    }
    // Reached for every action, so even one with no increment writes the limited value back.
    m_value = next;
    writePointer(next);
}

void Item::stepFloat(eAction action) {
    const bool ranged = m_fmin <= m_fmax;
    const float current = m_value_pointer.ptr != nullptr ? clampIfRange(currentFloat(), m_fmin, m_fmax) : m_fvalue;
    const float inc = calcAdditionalValue_Float(action, m_fmax - m_fmin);
    float next;
    // The exact comparison works because std::clamp returns the limit itself, without rounding.
    if (current == m_fmax && inc > 0.0f) {
        next = m_fmin;
    } else if (current == m_fmin && inc < 0.0f) {
        next = m_fmax;
    } else {
        next = ranged ? std::clamp(current + inc, m_fmin, m_fmax) : current + inc;
    }
    m_fvalue = next;
    if (m_value_pointer.ptr != nullptr && m_value_pointer.size == 4) {
        std::memcpy(m_value_pointer.ptr, &next, sizeof next);
    }
}

void Item::defaultUpdate_Action(Item& item, eAction action) {
    // Type 2 steps as a float and 1, 3, 4, 5 and 6 as whole numbers; other types ignore the
    // action.
    switch (item.m_value_type) {
    case 1:
    case 3:
    case 4:
    case 5:
    case 6:
        item.stepInt(action);
        break;
    case 2:
        item.stepFloat(action);
        break;
    default:
        break;
    }
}

Menu* Item::defaultUpdate_NextMenu(Item& item, eAction action) {
    return action == Decide ? item.m_sub_menu : nullptr;
}

void Item::displayFormatter_Int(Item& item) {
    item.m_value_string = std::to_string(item.currentInt());
}

void Item::displayFormatter_Float(Item& item) {
    // A stream prints 0.5 as "0.5", where std::to_string would give "0.500000".
    std::ostringstream out;
    out << item.currentFloat();
    item.m_value_string = out.str();
}

void Item::displayFormatter_Bool(Item& item) {
    item.m_value_string = item.currentInt() != 0 ? "true" : "false";
}

void Item::displayFormatter_String(Item& item) {
    // The pointer is taken as a std::string whatever width is recorded, so this formatter fits
    // only items whose pointer really leads to one.
    const auto* text = static_cast<const std::string*>(item.m_value_pointer.ptr);
    item.m_value_string = text != nullptr ? *text : std::string();
}

Menu::~Menu() = default;

// The array is borrowed and must outlive its use by the menu. The callback comes last so that it
// sees the new items and count.
void Menu::resetItem(Item* items, int32_t count) {
    m_items = items;
    m_item_count = count;
    resetItemCallback();
}

Stack::~Stack() = default;

// The top menu's return value decides: itself means stay, another menu is opened above it, and
// null closes it. The stack does not own menus, so closing one does not delete it.
void Stack::update() {
    if (m_menus.empty()) return;
    Menu* top = m_menus.back();
    Menu* next = top->update();
    if (next == top) return;
    if (next != nullptr) {
        // The new menu is initialized before the callback sees it and before it can receive its
        // first update.
        next->initialize();
        pushMenuCallback(*next);
        m_menus.push_back(next);
    } else {
        top->finalize();
        popMenuCallback(*top);
        m_menus.pop_back();
    }
}

// Menus leave from the top down, and the callback runs while the menu is still on the stack. A
// null menu leaves the stack empty, and update then does nothing.
void Stack::reset(Menu* menu) {
    while (!m_menus.empty()) {
        popMenuCallback(*m_menus.back());
        m_menus.pop_back();
    }
    if (menu != nullptr) {
        pushMenuCallback(*menu);
        m_menus.push_back(menu);
    }
}

}  // namespace DebugMenu
