# As a cocotb Makefile brings images in: the settings, the include, the
# images added to the simulator's extra inputs, then the simulator's rules.
MEMSCRIBE_SCRIPTS := stimuli.stm other/stimuli.stm
include $(MEMSCRIBE_MK)
CUSTOM_SIM_DEPS += $(MEMSCRIBE_IMAGES)
include Makefile.sim
