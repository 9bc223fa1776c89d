#pragma once
// The debug-menu model: typed items with limits and step rules, menus over item arrays and a
// stack of menus run once a frame. Drawing lives in the views; nothing here owns anything.

#include <cstdint>
#include <deque>
#include <functional>
#include <string>

namespace DebugMenu {

class Menu;

class Item {
public:
    enum eAction : int32_t {
        None = 0,
        Decide = 1,
        StepUp = 2,
        StepUpMore = 3,
        StepUpMost = 4,
        StepDown = 5,
        StepDownMore = 6,
        StepDownMost = 7,
        Toggle = 8,
    };

    // An outside variable; widths other than 1, 2 and 4 read as 0 and write nothing.
    struct ValuePointer {
        void* ptr = nullptr;
        int32_t size = 0;
    };

    // Shared, long-lived; items refer to them and never own them.
    struct UpdateFunction {
        std::function<void(Item&, eAction)> action;
        std::function<Menu*(Item&, eAction)> nextMenu;
    };
    struct DefaultUpdateFunction : UpdateFunction {
        DefaultUpdateFunction();
    };

    using Formatter = std::function<void(Item&)>;

    struct Color {
        uint8_t r = 0, g = 0, b = 0;
    };

    // An integer item holding its own value.
    Item(std::string label, int32_t value, int32_t minimum, int32_t maximum, Menu* sub_menu = nullptr,
         UpdateFunction* update_function = nullptr, Formatter formatter = displayFormatter_Int);
    // An integer item bound to an outside 32-bit variable.
    Item(std::string label, int32_t* value, int32_t minimum, int32_t maximum, Menu* sub_menu,
         UpdateFunction* update_function, Formatter formatter);
    // A choice among count values, 0 to count - 1.
    Item(std::string label, int32_t value, int32_t count, Menu* sub_menu, UpdateFunction* update_function,
         Formatter formatter);
    // A line without a value: a sub-menu or an action.
    Item(std::string label, Menu* sub_menu, UpdateFunction* update_function);

    // Runs the action handler and the formatter; returns the menu to open, or none.
    Menu* update(eAction action);

    void setValue(int32_t value);
    void setValueBoth(int32_t value);
    void setValue(float value);
    void setMinMax(int32_t minimum, int32_t maximum);
    void setMinMax(float minimum, float maximum);
    void setValueString(const std::string& text) { m_value_string = text; }

    bool valueTypeIsBool() const;
    bool valueRangeIsZero() const;

    // The pointed variable read by width when there is one, else the held value.
    int32_t currentInt() const;
    float currentFloat() const;

    static void defaultUpdate_Action(Item& item, eAction action);
    static Menu* defaultUpdate_NextMenu(Item& item, eAction action);
    static int32_t calcAdditionalValue_Int(eAction action, int32_t range, int32_t current);
    static float calcAdditionalValue_Float(eAction action, float range);

    static void displayFormatter_Int(Item& item);
    static void displayFormatter_Float(Item& item);
    static void displayFormatter_Bool(Item& item);
    // The std::string at the value pointer, or empty.
    static void displayFormatter_String(Item& item);

    static UpdateFunction& defaultUpdateFunction();

    std::string m_label;
    int32_t m_value = 0;
    int32_t m_min = 0;
    int32_t m_max = 0;
    float m_fvalue = 0.0f;
    float m_fmin = 1.0f;
    float m_fmax = 0.0f;
    Menu* m_sub_menu = nullptr;
    UpdateFunction* m_update_function = nullptr;
    Formatter m_formatter;
    std::string m_value_string;
    ValuePointer m_value_pointer;
    // 0 no value, 1 integer, 2 float; 3-6 step like 1, 7 has no step buttons.
    int32_t m_value_type = 0;
    float m_value_scale = 1.0f;
    // Black keeps the view's own label colour.
    Color m_label_color;
    bool m_marker = false;

private:
    void stepInt(eAction action);
    void stepFloat(eAction action);
    void writePointer(int32_t value);
    void finishConstruction();
};

class Menu {
public:
    Menu() = default;
    Menu(const Menu&) = delete;
    Menu& operator=(const Menu&) = delete;
    virtual ~Menu();

    virtual void initialize() {}
    virtual void finalize() {}
    // Itself to stay, another menu to push it, none to close this one.
    virtual Menu* update() = 0;
    virtual void resetItemCallback() {}

    void resetItem(Item* items, int32_t count);
    Item* items() const { return m_items; }
    int32_t itemCount() const { return m_item_count; }

protected:
    Item* m_items = nullptr;
    int32_t m_item_count = 0;
};

class Stack {
public:
    Stack() = default;
    Stack(const Stack&) = delete;
    Stack& operator=(const Stack&) = delete;
    virtual ~Stack();

    virtual void popMenuCallback(Menu&) {}
    virtual void pushMenuCallback(Menu&) {}

    void update();
    // Empties the stack and pushes menu, if any; finalize and initialize are not run.
    void reset(Menu* menu);

    bool empty() const { return m_menus.empty(); }
    size_t size() const { return m_menus.size(); }
    Menu* top() const { return m_menus.empty() ? nullptr : m_menus.back(); }

protected:
    std::deque<Menu*> m_menus;
};

// An update function that calls f on Decide, made when the library loads.
template <void (*F)()>
struct DecideFunc {
    static void functionObject(Item& item, Item::eAction action) {
        Item::defaultUpdate_Action(item, action);
        if (action == Item::Decide) F();
    }
    static Item::UpdateFunction UF;
};

template <void (*F)()>
Item::UpdateFunction DecideFunc<F>::UF{&DecideFunc<F>::functionObject, &Item::defaultUpdate_NextMenu};

}  // namespace DebugMenu
